/*
 * Shows each control hint with tweens and closes it at the control's first use. OnCreate ties the
 * briefing button and the equipment claim to the two show routines, and the joystick, player and
 * camera events to the Hide methods. Each hint has two flags: doneShowing is set when its line has
 * grown, or after a timed wait for the look-around hint, and doneHiding when it starts to close.
 * Closes checks both, so a control used too early leaves its hint in place, and later uses find it
 * closed.
 */
#include "game/missions/TutorialController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionUI.h"
#include "game/missions/MobileCameraDrag.h"
#include "game/missions/SlicedFilledImageTween.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/player/PlayerController.h"

void TutorialController::Register(eng::TypeRegistry& registry) {
    using T = TutorialController;
    registry.Add<T>("TutorialController")
        .Field("MissionUI", &T::MissionUI)
        .Field("PlayerController", &T::PlayerController)
        .Field("MobileCameraDrag", &T::MobileCameraDrag)
        .Field("Joystick", &T::Joystick)
        .Field("TutorialKnob", &T::TutorialKnob)
        .Field("MoveTutorLineImage", &T::MoveTutorLineImage)
        .Field("JumpTutorLineImage", &T::JumpTutorLineImage)
        .Field("AttackTutorLineImage", &T::AttackTutorLineImage)
        .Field("FartTutorLineImage", &T::FartTutorLineImage)
        .Field("JetpackTutorLineImage", &T::JetpackTutorLineImage)
        .Field("MoveTutorText", &T::MoveTutorText)
        .Field("JumpTutorText", &T::JumpTutorText)
        .Field("AttackTutorText", &T::AttackTutorText)
        .Field("FartTutorText", &T::FartTutorText)
        .Field("JetpackTutorText", &T::JetpackTutorText)
        .Field("MoveTutorFilledImage", &T::MoveTutorFilledImage)
        .Field("JumpTutorFilledImage", &T::JumpTutorFilledImage)
        .Field("AttackTutorFilledImage", &T::AttackTutorFilledImage)
        .Field("FartTutorFilledImage", &T::FartTutorFilledImage)
        .Field("JetpackTutorFilledImage", &T::JetpackTutorFilledImage)
        .Field("LookAroundTutorText", &T::LookAroundTutorText)
        .Field("LookAroundTutorFilledImage", &T::LookAroundTutorFilledImage)
        .Field("LookAroundDemoButton", &T::LookAroundDemoButton)
        .Field("HasShownBasicTutor", &T::HasShownBasicTutor)
        .Method("ShowBasicTutorial", &T::ShowBasicTutorial)
        .Method("ShowFartTutorial", &T::ShowFartTutorial)
        .Method("HideMoveTutor", &T::HideMoveTutor)
        .Method("HideJumpTutor", &T::HideJumpTutor)
        .Method("HideAttackTutor", &T::HideAttackTutor)
        .Method("HideFartTutor", &T::HideFartTutor)
        .Method("HideJetpackTutor", &T::HideJetpackTutor)
        .Method("HideLookAroundTutor", &T::HideLookAroundTutor);
}

void TutorialController::OnCreate() {
    // The leading :: names the class, since inside this scope the field of the same name hides it.
    // The player and camera lookups below need it for the same reason.
    if (::MissionUI* briefing = MissionUI.Get())
        subscriptions += briefing->OnClickClearMissionButton.Subscribe([this] { ShowBasicTutorial(); });
    subscriptions += UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowFartTutorial(); });
    subscriptions += world().GetModule<eng::Input>().AddJoystick(Joystick).OnDrag.Subscribe([this] { HideMoveTutor(); });
    if (::PlayerController* player = PlayerController.Get()) {
        subscriptions += player->OnJump.Subscribe([this] { HideJumpTutor(); });
        subscriptions += player->OnAttack.Subscribe([this] { HideAttackTutor(); });
        subscriptions += player->OnFart.Subscribe([this] { HideFartTutor(); });
        // The handler is told nothing about which equipment was used, so whatever raises this
        // event closes the jetpack hint.
        subscriptions += player->OnUsingEquipment.Subscribe([this] { HideJetpackTutor(); });
    }
    if (::MobileCameraDrag* drag = MobileCameraDrag.Get())
        subscriptions += drag->OnDragCamera.Subscribe([this] { HideLookAroundTutor(); });
}

// The handlers capture a plain this, and OnClaimEquipment is static and outlives this controller.
// Clearing the set ends those calls before the object goes.
void TutorialController::OnDestroy() { subscriptions.Clear(); }

// ------------------------------------------------------------------------------------------ showing

void TutorialController::ShowBasicTutorial() {
    if (HasShownBasicTutor) return;
    // Set before the routine starts, so a second click during its opening wait does not start the
    // hints twice.
    HasShownBasicTutor = true;
    StartRoutine(BasicRoutine());
}

eng::Routine TutorialController::BasicRoutine() {
    co_await eng::Seconds{0.2f};   // the briefing has let time go by then
    // Each call only starts tweens and returns, so all the basic hints grow side by side. A text
    // waits 0.5 s and slides in while its line is still growing.
    GrowHint(MoveTutorLineImage.Get(), MoveTutorFilledImage, doneShowingMoveTutor);
    AnimateTextWithoutTimeScale(MoveTutorText.Get(), 0.5f, false);
    GrowHint(JumpTutorLineImage.Get(), JumpTutorFilledImage, doneShowingJumpTutor);
    AnimateTextWithoutTimeScale(JumpTutorText.Get(), 0.5f, true);
    GrowHint(AttackTutorLineImage.Get(), AttackTutorFilledImage, doneShowingAttackTutor);
    GrowHint(JetpackTutorLineImage.Get(), JetpackTutorFilledImage, doneShowingJetpackTutor);
    AnimateTextWithoutTimeScale(JetpackTutorText.Get(), 0.5f, true);
    // The look-around hint has no line, so its box fills straight away, and no line's end is there
    // to set its flag; the routine does that itself after the wait below.
    if (eng::Image* box = LookAroundTutorFilledImage.Get())
        SlicedFilledImageTween::DOFillAmount(*box, 1.f, kLineSeconds).SetEase(eng::Ease::Linear).SetUnscaled();
    AnimateTextWithoutTimeScale(AttackTutorText.Get(), 0.5f, true);
    AnimateTextWithoutTimeScale(LookAroundTutorText.Get(), 0.5f, true);
    // The text's 0.5 s delay plus its 0.8 s slide: at normal time scale the hint can be closed
    // only once its text has arrived.
    co_await eng::Seconds{1.3f};
    doneShowingLookAroundTutor = true;
}

void TutorialController::ShowFartTutorial() { StartRoutine(FartRoutine()); }

eng::Routine TutorialController::FartRoutine() {
    // The claim event is raised inside the panel's own Claim; a frame's wait lets that call finish
    // before the hint starts.
    co_await eng::NextFrame{};
    GrowHint(FartTutorLineImage.Get(), FartTutorFilledImage, doneShowingFartTutor);
    AnimateTextWithoutTimeScale(FartTutorText.Get(), 0.5f, true);
}

void TutorialController::GrowHint(eng::Image* line, const eng::Ref<eng::Image>& box, bool& doneShowing) {
    // A hint without a line image is skipped whole: its box does not fill and doneShowing stays
    // false, so Closes refuses it.
    if (!line) return;
    eng::Ref<TutorialController> self = Self<TutorialController>();
    bool* flag = &doneShowing;   // a field of this controller: used only while self lives
    // The box is chained to the line's end: the line takes 0.8 s, then the box starts its 0.5 s.
    // The flag is set at that same moment, so the hint can be closed from 0.8 s on, not only when
    // the box is full.
    SlicedFilledImageTween::DOFillAmount(*line, 1.f, kLineSeconds)
        .SetEase(eng::Ease::Linear)
        .SetUnscaled()
        .OnComplete([self, box, flag] {
            if (!self) return;
            if (eng::Image* frame = box.Get())
                SlicedFilledImageTween::DOFillAmount(*frame, 1.f, kBoxSeconds).SetEase(eng::Ease::Linear).SetUnscaled();
            *flag = true;
        });
}

void TutorialController::AnimateTextWithoutTimeScale(eng::Text* text, float delay, bool rightToLeft) {
    eng::RectTransform* rect = text ? text->Rect() : nullptr;
    if (!rect) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    // The position found here is where the slide ends, so the text must be at rest when this is
    // called. With x = 40 and rightToLeft, the text jumps to 340 and slides back to 40.
    const float x = rect->anchoredPosition.x;
    rect->SetAnchoredPositionX(x + (rightToLeft ? kSlide : -kSlide));
    // Transparent from the start, so the displaced text is not seen while the delay runs.
    text->SetAlpha(0.f);
    tweens.AnchorPosX(*rect, x, kTextSeconds).SetEase(eng::Ease::OutCubic).SetDelay(delay).SetUnscaled();
    tweens.Fade(*text, 1.f, kTextSeconds).SetEase(eng::Ease::Linear).SetDelay(delay);
}

void TutorialController::AnimateHideTextWithoutTimeScale(eng::Text* text, float delay, bool rightToLeft) {
    eng::RectTransform* rect = text ? text->Rect() : nullptr;
    if (!rect) return;
    auto& tweens = world().GetModule<eng::Tweens>();
    text->SetAlpha(1.f);
    const float x = rect->anchoredPosition.x;
    // The flag gives the direction of travel: true goes to x - 300, false to x + 300. A text shown
    // with true therefore leaves the way it came when it is hidden with false.
    tweens.AnchorPosX(*rect, x - (rightToLeft ? kSlide : -kSlide), kTextSeconds).SetEase(eng::Ease::OutCubic).SetDelay(delay).SetUnscaled();
    tweens.Fade(*text, 0.f, kTextSeconds).SetEase(eng::Ease::Linear).SetDelay(delay);
}

// ------------------------------------------------------------------------------------------ closing

bool TutorialController::Closes(bool doneShowing, bool& doneHiding) {
    // A use before the hint has shown returns false and leaves doneHiding alone, so the hint can
    // still be closed later. The first use afterwards returns true and sets doneHiding through the
    // reference; with both flags set, each further use returns false.
    if (!doneShowing || doneHiding) return false;
    doneHiding = true;
    return true;
}

void TutorialController::ShrinkHint(eng::Image* line, eng::Image* box, eng::Text* text, bool rightToLeft) {
    // Nothing is chained on the way out: box, line and text start together, the box done after 0.5
    // s and the other two after 0.8 s. A missing part is skipped without holding up the others.
    if (box) SlicedFilledImageTween::DOFillAmount(*box, 0.f, kBoxSeconds).SetEase(eng::Ease::Linear).SetUnscaled();
    if (line) SlicedFilledImageTween::DOFillAmount(*line, 0.f, kLineSeconds).SetEase(eng::Ease::Linear).SetUnscaled();
    AnimateHideTextWithoutTimeScale(text, 0.f, rightToLeft);
}

void TutorialController::HideMoveTutor() {
    if (!Closes(doneShowingMoveTutor, doneHidingMoveTutor)) return;
    // The knob is switched off at once, while the rest of the hint takes its time to leave.
    if (eng::GameObject* knob = TutorialKnob.Get()) knob->SetActive(false);
    // The move text came in from the left, so it needs true to go back there; the other hint texts
    // came from the right and pass false.
    ShrinkHint(MoveTutorLineImage.Get(), MoveTutorFilledImage.Get(), MoveTutorText.Get(), true);
}

void TutorialController::HideJumpTutor() {
    if (!Closes(doneShowingJumpTutor, doneHidingJumpTutor)) return;
    ShrinkHint(JumpTutorLineImage.Get(), JumpTutorFilledImage.Get(), JumpTutorText.Get(), false);
}

void TutorialController::HideAttackTutor() {
    if (!Closes(doneShowingAttackTutor, doneHidingAttackTutor)) return;
    ShrinkHint(AttackTutorLineImage.Get(), AttackTutorFilledImage.Get(), AttackTutorText.Get(), false);
}

void TutorialController::HideFartTutor() {
    // Until the claim has brought this hint up, doneShowingFartTutor is false, so an earlier fart
    // does not use up the closing.
    if (!Closes(doneShowingFartTutor, doneHidingFartTutor)) return;
    ShrinkHint(FartTutorLineImage.Get(), FartTutorFilledImage.Get(), FartTutorText.Get(), false);
}

void TutorialController::HideJetpackTutor() {
    if (!Closes(doneShowingJetpackTutor, doneHidingJetpackTutor)) return;
    ShrinkHint(JetpackTutorLineImage.Get(), JetpackTutorFilledImage.Get(), JetpackTutorText.Get(), false);
}

void TutorialController::HideLookAroundTutor() {
    if (!Closes(doneShowingLookAroundTutor, doneHidingLookAroundTutor)) return;
    // With no line to shrink, this hint does not go through ShrinkHint: the box and the demo
    // button vanish in 0.2 s, while the text takes its usual 0.8 s.
    AnimateHideTextWithoutTimeScale(LookAroundTutorText.Get(), 0.f, false);
    if (eng::Image* box = LookAroundTutorFilledImage.Get())
        SlicedFilledImageTween::DOFillAmount(*box, 0.f, 0.2f).SetEase(eng::Ease::Linear).SetUnscaled();
    if (eng::RectTransform* button = LookAroundDemoButton.Get())
        world().GetModule<eng::Tweens>().Scale(button->transform(), 0.f, 0.2f).SetEase(eng::Ease::Linear).SetUnscaled();
}
