/*
 * Puts melee soldiers into the level at one point and leaves the question of when to SpawnerFlow.
 * The start and update callbacks pass SpawnEnemy to SpawnerFlow as a callback; it picks a
 * template, and SpawnerFlow::Create makes the soldier, counts it and stores it as the current one.
 * That stored reference is what the next frame looks at to decide whether another is due.
 * SurvivalChanger reads the resulting HadBeenCleared.
 */
#include "game/enemies/SpawnerEnemy.h"

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/SpawnerFlow.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/WinPanelUI.h"

namespace {
constexpr float kSpawnYaw = -90.f;             // degrees about the vertical axis
} // namespace

void SpawnerEnemy::Register(eng::TypeRegistry& registry) {
    using S = SpawnerEnemy;
    registry.Add<S>("SpawnerEnemy")
        .Field("UltimateEnemyPrefabArray", &S::UltimateEnemyPrefabArray)
        .Field("SpawnPoint", &S::SpawnPoint)
        .Field("playerController", &S::playerController)
        .Field("MaxNumber", &S::MaxNumber)
        .Field("spawnedNumber", &S::spawnedNumber)
        .Field("SpawnByTime", &S::SpawnByTime)
        .Field("SpawnInterval", &S::SpawnInterval)
        .Field("DelayBeforeSpawn", &S::DelayBeforeSpawn)
        .Field("SpawnDelay", &S::SpawnDelay)
        .Field("MinSpawnDelay", &S::MinSpawnDelay)
        .Field("DelayReducePerSpawn", &S::DelayReducePerSpawn)
        .Field("spawnTimer", &S::spawnTimer)
        .Field("SpawnerHP", &S::SpawnerHP)
        .Field("SpawnerDMG", &S::SpawnerDMG)
        .Field("firstTimeSpawned", &S::firstTimeSpawned)
        .Field("DoneSpawning", &S::DoneSpawning)
        .Field("HadBeenCleared", &S::HadBeenCleared)
        .Field("forceStop", &S::forceStop)
        .Method("SpawnEnemy", &S::SpawnEnemy)
        .Method("StopSpawning", &S::StopSpawning)
        .Method("IncreaseSpawnSpeed", &S::IncreaseSpawnSpeed)
        .Method("StopChasingPlayer", &S::StopChasingPlayer);
}

// Spawning goes on after the win; what comes later is handed no player.
void SpawnerEnemy::OnCreate() {
    winning = WinPanelUI::OnPlayerWinning.Subscribe([this] { StopChasingPlayer(); });
}

// The subscribed lambda holds this object's address, so the subscription must end with it.
void SpawnerEnemy::OnDestroy() { winning.Reset(); }

void SpawnerEnemy::OnStart() {
    SpawnerFlow::FirstFrame(*this, [this] { SpawnEnemy(); });
    // With the 5 s default the first soldier then comes after 5 s instead of in the first update,
    // and the delay after it is 4.6 s.
    if (DelayBeforeSpawn) firstTimeSpawned = true;   // the timed mode then waits for its first delay
}

void SpawnerEnemy::OnUpdate() {
    // One after another with MaxNumber 3: one soldier at the start, the second and third each on
    // the death before, and cleared once the third is gone.
    SpawnerFlow::Frame(*this, currentUltimateEnemy, world().time().deltaTime, [this] { SpawnEnemy(); });
}

void SpawnerEnemy::SpawnEnemy() {
    if (refused) return;
    // A missing entry is not drawn; with every template present the draw is uniform over the list.
    std::vector<const eng::Prefab*> templates;
    // These pointers lead into UltimateEnemyPrefabArray, so it must not change size before the
    // drawn template is used.
    for (auto& t : UltimateEnemyPrefabArray)
        if (t) templates.push_back(&t);
    if (templates.empty()) return SpawnerFlow::Refuse(*this, refused, "no soldier template");
    eng::Transform* point = SpawnPoint.Get();
    if (!point) return SpawnerFlow::Refuse(*this, refused, "no spawn point");
    const eng::Prefab& drawn = *templates[size_t(eng::Random::Range(0, int(templates.size())))];
    auto soldier = SpawnerFlow::Create(*this, refused, drawn, point->Position(), point->Rotation(),
                                       currentUltimateEnemy, spawnedEnemies);
    if (!soldier) return;
    // Turned after it is made, whatever its spawn point's own turn.
    soldier->transform().SetRotation(eng::math::FromEuler({0.f, kSpawnYaw, 0.f}));
    soldier->Damage = float(SpawnerDMG);
}

void SpawnerEnemy::StopSpawning() {
    // The raised forceStop ends each later frame early, so the emptied current reference is not
    // taken for a dead soldier.
    SpawnerFlow::Stop(*this);
    spawnedEnemies.clear();
    currentUltimateEnemy.Reset();
}

// By the defaults ten calls bring 5 s down to about 1 s, and the eleventh stops at the 0.8 s
// floor.
void SpawnerEnemy::IncreaseSpawnSpeed() { SpawnerFlow::IncreaseSpawnSpeed(*this); }

void SpawnerEnemy::StopChasingPlayer() { playerController.Reset(); }
