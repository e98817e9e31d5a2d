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

// Level 20, the labyrinth: the door out wins, the stalker's catch loses. Whichever comes first ends the
// level; the other then does nothing.
class BackroomController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 20;
    static constexpr const char* kObjective = "Don't let strangers find you, find your way out of this labyrinth";

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    bool hasEndGame = false;                        // won or caught

    void ShowNotice();
    void Win();
    void Lose();

private:
    void OnCreate() override;
    void OnDestroy() override;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
