#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
} // namespace eng
class EndGameUI;
class ProgressNoticeText;
class UnlockEquipmentPanel;

// Level 18, the bus on the highway: the enemy car wrecked wins the minigun. Its unlock panel opens at
// once, with no end camera; the claim opens the win panel. A car that dies after the bus is gone wins
// nothing.
class Level18Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 18;
    static constexpr const char* kObjective = "Now it's time to fight back by your gun";

    // scene data
    std::string RewardName;                         // the equipment won
    int CoinReward = 0;                             // 500 on a replay
    eng::ObjectRef Player;                          // the bus
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::UnlockEquipmentPanel> UnlockEquipmentPanel;

    // state
    bool hasWon = false;

    void Win();
    void ShowWinPanel();

private:
    void OnCreate() override;
    void OnDestroy() override;

    eng::SubscriptionSet subscriptions;
    bool paid = false;                              // the win panel opens once, on the claim after the win
};
