#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace eng {
class Text;
class TypeRegistry;
} // namespace eng
class EndGameCamera;
class EndGameUI;
class MissionUI;
class ProgressNoticeText;

// Level 1, and the shape every mission controller copies: the banner comes with the briefing's start,
// each kill counts, and at the target the end camera turns to the winner and, 2.5 s later, the win
// panel opens, the reward is paid and the next level unlocked. A target reached after the loss starts
// nothing.
class Level1Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 1;
    static constexpr float kNoticeSeconds = 2.f;
    static constexpr const char* kObjective = "Defeat all enemies that you can see";

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    int TargetNumber = 8;
    eng::Ref<eng::Text> ProgressTxt;
    eng::Ref<eng::Text> NoticeProgressTxt;
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    int killedNumber = 0;
    bool endGame = false;

    void ShowNotice();
    void UpdateKilledNumber();
    void PlayNotice();

private:
    void OnCreate() override;
    void OnDestroy() override;
    [[nodiscard]] std::string Banner() const;
    eng::Routine EndRoutine();
    eng::Routine NoticeRoutine();

    eng::SubscriptionSet subscriptions;
    eng::RoutineId noticeRoutine{};
};
