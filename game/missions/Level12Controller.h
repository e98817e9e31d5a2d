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

// Level 12, the relay ridge: the thrown hat knocks down the signal poles; with all of them down the
// barrier lifts, and the end of the ridge behind it wins.
class Level12Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 12;
    static constexpr const char* kObjective = "Using the Bladed Hat to turn off the signal from the 3 poles";

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    int TargetNumber = 8;
    eng::ObjectRef MissionCheckMark;
    eng::ObjectRef WinPanel;
    eng::ObjectRef BlockCollider;                   // the barrier in front of the end
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;

    // state
    int brokenPillar = 0;
    bool endGame = false;

    void ShowNotice();
    void UpdateBrokenPillarNumber();
    void Win();

private:
    void OnCreate() override;
    void OnDestroy() override;
    [[nodiscard]] std::string Banner() const;
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
    bool hasWon = false;                            // one end, should the end be reached twice
};
