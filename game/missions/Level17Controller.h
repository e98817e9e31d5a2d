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

// Level 17, the rice orchard: the chainsaw fells the trees, each one counted on the banner; the target
// reached wins once, and trees cut after it still count.
class Level17Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 17;
    static constexpr const char* kObjective = "With this chainsaw, clearing all that rice is a piece of cake";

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
    int cutTreeNumber = 0;
    bool endGame = false;

    void ShowNotice();
    void UpdateCutTreeNumber();

private:
    void OnCreate() override;
    void OnDestroy() override;
    [[nodiscard]] std::string Banner() const;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
