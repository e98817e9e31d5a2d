#pragma once
#include <string>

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

// Level 7, the minefield: reaching the destination wins the bomb remote control. Its unlock panel comes
// first; the claim opens the win panel, which pays the designer's reward on a first win too.
class Level7Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 7;
    static constexpr const char* kObjective =
        "Pay attention to your wheelsteps and move towards the final destination";

    // scene data
    std::string RewardName;                         // the equipment won
    int CoinReward = 0;                             // 500 on a replay
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;
    eng::Ref<::UnlockEquipmentPanel> UnlockEquipmentPanel;

    // state
    bool hasWon = false;

    void ShowNotice();
    void Win();
    void ShowWinPanel();

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
    bool paid = false;                              // the win panel opens once, on the claim after the win
};
