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

// Level 19, the overrun town: every soldier that dies counts on the banner, however he fell; the target
// reached wins once, and the dead after it still count.
class Level19Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 19;
    static constexpr const char* kObjective = "Zombies are everywhere, show them who you really are!";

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
