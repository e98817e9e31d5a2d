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

// Level 15, the sky road: stay on it to the door at its end. Falling off is the kill zone's business.
class Level15Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 15;
    static constexpr const char* kObjective = "Don't fall, go to the door at the end of the road";

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    bool hasWon = false;

    void ShowNotice();
    void Win();

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
