#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class RectTransform;
class Text;
class TypeRegistry;
} // namespace eng
class MissionUI;
class MobileCameraDrag;
class PlayerController;

// The tutorial's control hints: a line grows out of each control, a box fills at its end and a text
// slides in; the first use of the control after its hint has shown takes the hint away for good. The
// fart hint waits for the fart to be claimed on the unlock panel.
class TutorialController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kSlide = 300.f;          // canvas units a hint text travels
    static constexpr float kTextSeconds = 0.8f;
    static constexpr float kLineSeconds = 0.8f;
    static constexpr float kBoxSeconds = 0.5f;

    // scene data
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::PlayerController> PlayerController;
    eng::Ref<::MobileCameraDrag> MobileCameraDrag;
    std::string Joystick = "JoyLeft";               // the on-screen movement joystick, by name
    eng::ObjectRef TutorialKnob;
    eng::Ref<eng::Image> MoveTutorLineImage, JumpTutorLineImage, AttackTutorLineImage, FartTutorLineImage, JetpackTutorLineImage;
    eng::Ref<eng::Text> MoveTutorText, JumpTutorText, AttackTutorText, FartTutorText, JetpackTutorText;
    eng::Ref<eng::Image> MoveTutorFilledImage, JumpTutorFilledImage, AttackTutorFilledImage, FartTutorFilledImage,
        JetpackTutorFilledImage;
    eng::Ref<eng::Text> LookAroundTutorText;
    eng::Ref<eng::Image> LookAroundTutorFilledImage;
    eng::Ref<eng::RectTransform> LookAroundDemoButton;

    // state
    bool HasShownBasicTutor = false;
    bool doneShowingMoveTutor = false, doneHidingMoveTutor = false;
    bool doneShowingJumpTutor = false, doneHidingJumpTutor = false;
    bool doneShowingAttackTutor = false, doneHidingAttackTutor = false;
    bool doneShowingFartTutor = false, doneHidingFartTutor = false;
    bool doneShowingJetpackTutor = false, doneHidingJetpackTutor = false;
    bool doneShowingLookAroundTutor = false, doneHidingLookAroundTutor = false;

    void ShowBasicTutorial();
    void ShowFartTutorial();
    void HideMoveTutor();
    void HideJumpTutor();
    void HideAttackTutor();
    void HideFartTutor();
    void HideJetpackTutor();
    void HideLookAroundTutor();

    // A hint text slides in from (or out towards) the right when rightToLeft, else the left.
    void AnimateTextWithoutTimeScale(eng::Text* text, float delay, bool rightToLeft);
    void AnimateHideTextWithoutTimeScale(eng::Text* text, float delay, bool rightToLeft);

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine BasicRoutine();
    eng::Routine FartRoutine();
    // The line grows, then its box fills and the hint counts as shown.
    void GrowHint(eng::Image* line, const eng::Ref<eng::Image>& box, bool& doneShowing);
    void ShrinkHint(eng::Image* line, eng::Image* box, eng::Text* text, bool rightToLeft);
    // The shared gate of every close: shown, and not closing yet.
    [[nodiscard]] static bool Closes(bool doneShowing, bool& doneHiding);

    eng::SubscriptionSet subscriptions;
};
