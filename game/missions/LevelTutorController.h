#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class TypeRegistry;
} // namespace eng
class EndGameCamera;
class EndGameUI;
class MissionUI;
class ProgressNoticeText;
class UnlockEquipmentPanel;

// The tutorial: eat the hamburger (it hands over the fart), then drive to the destination. A first win
// pays nothing; a replay pays 500 the moment the destination is reached.
class LevelTutorController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 0;
    static constexpr const char* kObjective = "First of all get the hamburger and try to move";

    // scene data
    eng::ObjectRef FartButton;                      // hidden until the hamburger
    eng::Ref<UnlockEquipmentPanel> unlockEquipmentPanel;
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    bool unlockedFart = false;
    bool doneMoveToDestination = false;

    void ShowNotice();
    void DoneEatHamburgerMision();
    void DoneMoveToTheDestinationCheck();

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
