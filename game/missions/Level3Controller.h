#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class ImpulseSource;
class TypeRegistry;
} // namespace eng
class Bonk;
class EndGameCamera;
class EndGameUI;
class MissionUI;
class MouseController;
class ProgressNoticeText;

// Level 3, the whack-a-mole: a bat hit on a risen target scores one point a turn, with a camera shake
// and a short slow motion; the third point wins the coins.
class Level3Controller final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr int kLevel = 3;
    static constexpr const char* kObjective = "Using Baseball bat play whack-a-mole with enemies";
    static constexpr float kPhysicsStep = 0.02f;    // s of game time at normal speed

    // scene data
    int CoinReward = 0;                             // 500 on a replay
    int targetPoint = 3;                            // at most 3 can be scored
    eng::ObjectRef WinPanel;
    eng::Ref<::EndGameUI> EndGameUI;
    eng::Ref<::ProgressNoticeText> ProgressNoticeText;
    eng::Ref<::MissionUI> MissionUI;
    eng::Ref<::EndGameCamera> EndGameCamera;
    eng::Ref<Bonk> bonk;                            // the player's bat
    eng::Ref<eng::ImpulseSource> ImpulseSource;
    float slowMotionScale = 0.3f;
    float slowMotionDuration = 0.15f;               // s of real time
    eng::Ref<::MouseController> MouseController;

    // state
    int currentPoint = 0;
    bool hadEarnedInWave = false;
    bool isSlowing = false;
    bool endGame = false;

    void ShowNotice();
    void EarnPoint();

private:
    void OnCreate() override;
    void OnDestroy() override;
    [[nodiscard]] std::string Banner() const;
    void StartSlowMotion();
    eng::Routine ReleaseSlowMotion();
    eng::Routine EndRoutine();

    eng::SubscriptionSet subscriptions;
};
