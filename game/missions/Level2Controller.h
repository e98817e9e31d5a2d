#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class Image;
class Text;
class TypeRegistry;
} // namespace eng
class EndGameCamera;
class EndGameUI;
class ProgressNoticeText;
class UnlockEquipmentPanel;

// Level 2, the baseball girl: her death wins the baseball bat. No banner until then; the unlock panel
// comes first and its claim opens the win panel, which on the first visit leads into the menu's
// equipment tutorial through a pulsing Home button instead of an advert.
class Level2Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 2;
    static constexpr const char* kObjective = "Teach that baseball girl a lesson";

    // scene data
    std::string RewardName;                         // the equipment won
    eng::Ref<eng::Text> MissionProgressTxt;
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::EndGameCamera> EndGameCamera;
    eng::Ref<::UnlockEquipmentPanel> unlockEquipmentPanel;
    eng::ObjectRef EquipEquipmentTutorial;          // the win panel's hint towards the equipment tutorial
    eng::Ref<eng::Image> HomeButtonImage;
    std::string ButtonHomeHighlight;                // sprite of the highlighted Home button

    // state
    bool doneMission = false;

    // the boss's death
    void DoneMission();
    void ShowWinPanel();

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine EndRoutine();
    void LeadIntoEquipmentTutorial();

    eng::SubscriptionSet subscriptions;
    bool paid = false;                              // the win panel opens once, on the claim after the win
};
