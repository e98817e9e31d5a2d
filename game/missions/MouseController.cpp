/*
 * Runs the turns as one long routine: each pass raises a random choice of targets, counts their
 * time up, sends them down and waits turnDelay. The player's clock events set isTimeStopped here
 * and IsTimeStopped on the targets, so the count and the moves halt together. currentTurn and
 * hasDone are only read here, once per pass, so a change to either takes effect with the next one.
 */
#include "game/missions/MouseController.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/Level3Controller.h"
#include "game/missions/Mouse.h"
#include "game/player/PlayerController.h"

void MouseController::Register(eng::TypeRegistry& registry) {
    using M = MouseController;
    registry.Add<M>("MouseController")
        .Field("MouseList", &M::MouseList)
        .Field("turnDelay", &M::turnDelay)
        .Field("Level3Controller", &M::Level3Controller)
        .Field("PlayerController", &M::PlayerController)
        .Field("currentTurn", &M::currentTurn)
        .Field("hasDone", &M::hasDone)
        .Field("isTimeStopped", &M::isTimeStopped)
        .Method("TimeStop", &M::TimeStop)
        .Method("TimeContinue", &M::TimeContinue);
}

void MouseController::OnCreate() {
    // The leading :: is needed because the member PlayerController hides the class of the same
    // name.
    if (::PlayerController* player = PlayerController.Get()) {
        subscriptions += player->OnClockSkillStart.Subscribe([this] { TimeStop(); });
        subscriptions += player->OnClockSkillEnd.Subscribe([this] { TimeContinue(); });
    }
}

void MouseController::OnStart() { StartRoutine(Turns()); }

void MouseController::OnDestroy() { subscriptions.Clear(); }

void MouseController::TimeStop() { SetTargetsStopped(true); }

void MouseController::TimeContinue() { SetTargetsStopped(false); }

void MouseController::SetTargetsStopped(bool stopped) {
    isTimeStopped = stopped;
    for (const auto& mouse : MouseList)
        if (Mouse* m = mouse.Get()) m->IsTimeStopped = stopped;
}

int MouseController::TargetsOfTurn(int turn) {
    switch (turn) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    // Another turn number raises no target, though Turn still runs for its full time.
    default: return 0;
    }
}

std::vector<eng::Ref<Mouse>> MouseController::GetRandomMice(int count) const {
    // Draws from a copy and removes each pick, so no entry of the list comes up twice and
    // MouseList keeps its order. A count above the list's size gives the whole list.
    std::vector<eng::Ref<Mouse>> pool = MouseList;
    std::vector<eng::Ref<Mouse>> chosen;
    for (int i = 0; i < count && !pool.empty(); ++i) {
        const int index = eng::Random::Range(0, int(pool.size()));
        chosen.push_back(pool[size_t(index)]);
        pool.erase(pool.begin() + index);
    }
    return chosen;
}

eng::Routine MouseController::Turns() {
    co_await eng::Seconds{kFirstWait};
    while (!hasDone) {
        // The wait of turnDelay does not look at isTimeStopped, so a stop that begins during it is
        // caught here before the next turn rises.
        co_await eng::Until{[this] { return !isTimeStopped; }};
        co_await Turn();
        co_await eng::Until{[this] { return !isTimeStopped; }};
        co_await eng::Seconds{turnDelay};
    }
}

eng::Routine MouseController::Turn() {
    // Cleared before the targets rise, so that the flag speaks for this turn alone.
    if (::Level3Controller* mission = Level3Controller.Get()) mission->hadEarnedInWave = false;
    // The choice is kept for the whole turn, so the targets sent down are the ones that rose even
    // if currentTurn changes in between.
    const std::vector<eng::Ref<Mouse>> chosen = GetRandomMice(TargetsOfTurn(currentTurn));
    for (const auto& mouse : chosen)
        if (Mouse* m = mouse.Get()) m->Show();
    float t = 0.f;
    // The count starts with the call to Show, so the 0.4 s rise is part of it and about 1.6 s
    // remain at full height.
    while (t < kUpSeconds) {
        co_await eng::NextFrame{};
        if (!isTimeStopped) t += world().time().deltaTime;
    }
    for (const auto& mouse : chosen)
        if (Mouse* m = mouse.Get()) m->Hide();
}
