#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}
class UltimateBazookaEnemy;

// Feeds ranged soldiers into a level at random spawn points, one after another or on a shrinking timer.
// Stopping it takes its living soldiers along.
class spawnerBazooka final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Prefab UltimateBazookaEnemyPrefab;
    std::vector<eng::Ref<eng::Transform>> SpawnPointArray;
    eng::Ref<eng::Transform> playerController;   // handed to every soldier; cleared by the win
    int MaxNumber = 0;
    bool SpawnByTime = false;
    bool SpawnInterval = true;                   // timed: keep spawning after the first timed spawn
    float SpawnDelay = 5.f;                      // s
    float MinSpawnDelay = 1.f;                   // s
    float DelayReducePerSpawn = 0.4f;            // s
    int SpawnerHP = 60;

    // state
    int spawnedNumber = 0;
    float spawnTimer = 0.f;                      // s since the last timed spawn
    eng::Ref<UltimateBazookaEnemy> currentUltimateBazookaEnemy;
    std::vector<eng::Ref<UltimateBazookaEnemy>> spawnedEnemies;
    bool firstTimeSpawned = false;
    bool DoneSpawning = false;
    bool HadBeenCleared = false;
    bool forceStop = false;

    void SpawnBazookaEnemy();
    void StopSpawning();
    void IncreaseSpawnSpeed();
    void StopChasingPlayer();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;

    bool refused = false;                        // a spawn could not be made: logged once, no more tries
    eng::Subscription winning;
};
