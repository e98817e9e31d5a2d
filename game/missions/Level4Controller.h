#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
} // namespace eng
class AutoAtaque;
class BusMovement;
class EndGameUI;
class MissionUI;
class ProgressNoticeText;
class UnlockEquipmentPanel;

// Level 4, the bus: dodge the enemy car's shells until the clock runs out. The time up wrecks the car,
// wins the pistol and opens its panel at once; the claim opens the win panel.
class Level4Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 4;
    static constexpr const char* kObjective = "Dodge projectiles and survive for 60 seconds";

    // scene data
    std::string RewardName;                         // the equipment won
    float TimeToSurvive = 60.f;                     // s
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<AutoAtaque> autoAtaque;
    eng::Ref<BusMovement> PlayerControllerBus;
    eng::Ref<::UnlockEquipmentPanel> UnlockEquipmentPanel;

    // state
    float survivedTime = 0.f;                       // s of game time
    bool GameStarted = false;

    void ShowNotice();
    void WinRoutine();
    void ShowWinPanel();
    // "Dodge projectiles and survive for 60 seconds <color=#DB5741>07/60</color>"
    [[nodiscard]] static std::string Banner(float survived, float target);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    eng::SubscriptionSet subscriptions;
    bool won = false;
    bool paid = false;                              // the win panel opens once, on the claim after the win
};
