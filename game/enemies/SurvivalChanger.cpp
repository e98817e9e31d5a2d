/*
 * Polls two lists of spawners until all report cleared, then waits and asks the scene changer for
 * the next scene.
 */
#include "game/enemies/SurvivalChanger.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/enemies/spawnerBazooka.h"
#include "game/missions/ChangeSceneManager.h"

void SurvivalChanger::Register(eng::TypeRegistry& registry) {
    registry.Add<SurvivalChanger>("SurvivalChanger")
        .Field("SpawnerBazookaArray", &SurvivalChanger::SpawnerBazookaArray)
        .Field("SpawnerEnemyArray", &SurvivalChanger::SpawnerEnemyArray);
}

// SpawnerFlow does not set HadBeenCleared for a timed spawner or one stopped from outside, so such
// an entry holds the exit until the spawner itself is gone.
bool SurvivalChanger::AllCleared() const {
    // A spawner that is gone has nothing more to send.
    auto cleared = [](const auto& spawner) { return !spawner || spawner->HadBeenCleared; };
    return std::all_of(SpawnerBazookaArray.begin(), SpawnerBazookaArray.end(), cleared) &&
           std::all_of(SpawnerEnemyArray.begin(), SpawnerEnemyArray.end(), cleared);
}

void SurvivalChanger::OnUpdate() {
    if (leaving || !AllCleared()) return;
    leaving = true;
    StartRoutine(Exit());
}

eng::Routine SurvivalChanger::Exit() {
    co_await eng::Seconds{kExitDelay};
    if (auto changer = ChangeSceneManager::Instance) changer->LoadNextScene();
}
