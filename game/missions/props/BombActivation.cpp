/*
 * Runs one endless routine from the first frame: gather the bombs not yet exploded, start a random
 * batch blinking, wait, then trigger the attack animation. The bombs' isExploded flags steer it;
 * this code reads and clears them but does not set them.
 */
#include "game/missions/props/BombActivation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/props/EnemyBomb.h"

void BombActivation::Register(eng::TypeRegistry& registry) {
    using B = BombActivation;
    registry.Add<B>("BombActivation")
        .Field("EnemyBombList", &B::EnemyBombList)
        .Field("explodeInterval", &B::explodeInterval)
        .Field("maxPerBatch", &B::maxPerBatch)
        .Field("isRunning", &B::isRunning)
        .Method("StartBombSequence", &B::StartBombSequence);
}

void BombActivation::OnStart() {
    animator = GetComponentInChildren<eng::Animator>();
    StartBombSequence();
}

void BombActivation::StartBombSequence() {
    // Nothing here clears isRunning, so once the routine has begun further calls do nothing. A
    // scene that sets it beforehand keeps the sequence from starting.
    if (isRunning) return;
    StartRoutine(Batches());
}

eng::Routine BombActivation::Batches() {
    isRunning = true;
    for (;;) {
        // Rebuilt for each batch, so bombs that exploded or vanished during the wait drop out.
        std::vector<eng::Ref<EnemyBomb>> candidates;
        for (auto& bomb : EnemyBombList)
            if (bomb && !bomb->isExploded) candidates.push_back(bomb);
        if (candidates.empty()) {
            // Every bomb went off: all of them are available again, even one still counting down.
            for (auto& bomb : EnemyBombList)
                if (bomb) {
                    bomb->isExploded = false;
                    candidates.push_back(bomb);
                }
        }
        // With maxPerBatch 5 and 3 candidates, 3 are drawn; an empty list gives 0 and the routine
        // just waits.
        const int draws = std::min(maxPerBatch, int(candidates.size()));
        for (int i = 0; i < draws; ++i) {
            const auto pick = size_t(eng::Random::Range(0, int(candidates.size())));
            candidates[pick]->BlinkBeforeExplode();
            // Removing the drawn entry keeps it from being picked twice in one batch.
            candidates.erase(candidates.begin() + std::ptrdiff_t(pick));
        }
        // A zero interval would spin inside one frame.
        co_await eng::Seconds{std::max(explodeInterval, 0.f)};
        if (explodeInterval <= 0.f) co_await eng::NextFrame{};
        // Comes after the wait, so the first attack animation follows the first batch by one
        // interval.
        if (animator) animator->SetTrigger("Attack");
    }
}
