#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace eng {
class TypeRegistry;
} // namespace eng
class Level3Controller;
class Mouse;
class PlayerController;

// Level 3's turns: after a short wait, 3 targets rise for 2 s, then 2, then 1; a turn without a point
// comes again with as many. Nothing starts while the player's clock holds time.
class MouseController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kFirstWait = 3.f;     // s of game time before the first turn
    static constexpr float kUpSeconds = 2.f;     // s the targets of a turn stay up

    // scene data
    std::vector<eng::Ref<Mouse>> MouseList;      // at least 3
    float turnDelay = 4.f;                       // s between turns
    eng::Ref<::Level3Controller> Level3Controller;
    eng::Ref<::PlayerController> PlayerController;

    // state
    int currentTurn = 1;                         // 1, 2 or 3: how many rise (3, 2, 1)
    bool hasDone = false;
    bool isTimeStopped = false;

    void TimeStop();
    void TimeContinue();
    [[nodiscard]] std::vector<eng::Ref<Mouse>> GetRandomMice(int count) const;
    [[nodiscard]] static int TargetsOfTurn(int turn);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void SetTargetsStopped(bool stopped);
    eng::Routine Turns();
    eng::Routine Turn();

    eng::SubscriptionSet subscriptions;
};
