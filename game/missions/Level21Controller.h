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
class ProgressNoticeText;

// The story's last fight: the boss's death completes it. There is no level after it, so the win writes
// no unlock of a next level and the win panel's Next plays this one again. Self-contained, so that any
// scene whose boss ends the story can carry it.
class Level21Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 21;
    static constexpr const char* kObjective = "There's only one wheelchair tycoon, prove it";

    // scene data
    std::string RewardName;                         // "Unlocked " + it is written on every win
    int CoinReward = 0;                             // 500 on a replay
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    bool doneMission = false;

    void DoneMission();
    void ShowWinPanel();

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
    bool ending = false;                            // the end routine runs once
};
