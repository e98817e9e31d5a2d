/*
 * Spawns bazooka soldiers at randomly drawn points and removes them again when stopped.
 * SpawnerFlow decides when to spawn, on the first frame and on later ones, and calls back into
 * SpawnBazookaEnemy, which picks the place. The list of spawned soldiers is what StopSpawning
 * walks to clear the level. A win only drops the player reference and leaves the spawning itself
 * running.
 */
#include "game/enemies/spawnerBazooka.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/SpawnerFlow.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/missions/WinPanelUI.h"

void spawnerBazooka::Register(eng::TypeRegistry& registry) {
    using S = spawnerBazooka;
    registry.Add<S>("spawnerBazooka")
        .Field("UltimateBazookaEnemyPrefab", &S::UltimateBazookaEnemyPrefab)
        .Field("SpawnPointArray", &S::SpawnPointArray)
        .Field("playerController", &S::playerController)
        .Field("MaxNumber", &S::MaxNumber)
        .Field("spawnedNumber", &S::spawnedNumber)
        .Field("SpawnByTime", &S::SpawnByTime)
        .Field("SpawnInterval", &S::SpawnInterval)
        .Field("SpawnDelay", &S::SpawnDelay)
        .Field("MinSpawnDelay", &S::MinSpawnDelay)
        .Field("DelayReducePerSpawn", &S::DelayReducePerSpawn)
        .Field("spawnTimer", &S::spawnTimer)
        .Field("SpawnerHP", &S::SpawnerHP)
        .Field("firstTimeSpawned", &S::firstTimeSpawned)
        .Field("DoneSpawning", &S::DoneSpawning)
        .Field("HadBeenCleared", &S::HadBeenCleared)
        .Field("forceStop", &S::forceStop)
        .Method("SpawnBazookaEnemy", &S::SpawnBazookaEnemy)
        .Method("StopSpawning", &S::StopSpawning)
        .Method("IncreaseSpawnSpeed", &S::IncreaseSpawnSpeed)
        .Method("StopChasingPlayer", &S::StopChasingPlayer);
}

// Spawning goes on after the win; what comes later is handed no player.
void spawnerBazooka::OnCreate() {
    // The handler holds a bare this, so the subscription must not outlive the component; OnDestroy
    // resets it for that reason.
    winning = WinPanelUI::OnPlayerWinning.Subscribe([this] { StopChasingPlayer(); });
}

void spawnerBazooka::OnDestroy() { winning.Reset(); }

void spawnerBazooka::OnStart() {
    SpawnerFlow::FirstFrame(*this, [this] { SpawnBazookaEnemy(); });
}

// The current soldier and the frame time are passed in on each frame, while the spawn itself comes
// back through the callback.
void spawnerBazooka::OnUpdate() {
    SpawnerFlow::Frame(*this, currentUltimateBazookaEnemy, world().time().deltaTime, [this] { SpawnBazookaEnemy(); });
}

// Once refused is set, every later call returns here, so a badly set up scene does not repeat the
// error each frame.
void spawnerBazooka::SpawnBazookaEnemy() {
    if (refused) return;
    // A spawn point that is gone is not drawn; with all of them present the draw is uniform over the list.
    std::vector<eng::Transform*> points;
    for (auto& point : SpawnPointArray)
        if (eng::Transform* t = point.Get()) points.push_back(t);
    if (!UltimateBazookaEnemyPrefab) return SpawnerFlow::Refuse(*this, refused, "no soldier template");
    // Must stay ahead of the draw: an empty list has no valid index.
    if (points.empty()) return SpawnerFlow::Refuse(*this, refused, "no spawn point");
    const eng::vec3 at = points[size_t(eng::Random::Range(0, int(points.size())))]->Position();
    SpawnerFlow::Create(*this, refused, UltimateBazookaEnemyPrefab, at, eng::quat(1, 0, 0, 0),
                        currentUltimateBazookaEnemy, spawnedEnemies);
}

// The flow is stopped before the soldiers are removed. References to soldiers already gone are
// skipped, and the whole game object is destroyed, not just the component.
void spawnerBazooka::StopSpawning() {
    SpawnerFlow::Stop(*this);
    for (auto& soldier : spawnedEnemies)
        if (soldier) world().Destroy(soldier->gameObject().Self());
    spawnedEnemies.clear();
    currentUltimateBazookaEnemy.Reset();
}

void spawnerBazooka::IncreaseSpawnSpeed() { SpawnerFlow::IncreaseSpawnSpeed(*this); }

// Clears only the spawner's own reference; this call does not touch soldiers that are already out.
void spawnerBazooka::StopChasingPlayer() { playerController.Reset(); }
