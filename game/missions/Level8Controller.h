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

// Level 8: only soldiers blown up by the remote bomb count, melee and ranged alike; any other death
// leaves the banner where it is.
class Level8Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 8;
    static constexpr const char* kObjective = "Using remote control and blow them all";

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    int TargetNumber = 8;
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

private:
    void OnCreate() override;
    void OnDestroy() override;
    [[nodiscard]] std::string Banner() const;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
