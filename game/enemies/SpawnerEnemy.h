#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}
class UltimateEnemy;

// Feeds melee soldiers, each drawn from a list of templates, into a level at one spawn point, one after
// another or on a shrinking timer. Stopping it leaves its soldiers fighting.
class SpawnerEnemy final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::vector<eng::Prefab> UltimateEnemyPrefabArray;
    eng::Ref<eng::Transform> SpawnPoint;
    eng::Ref<eng::Transform> playerController;   // handed to every soldier; cleared by the win
    int MaxNumber = 0;
    bool SpawnByTime = false;
    bool SpawnInterval = false;                  // timed: keep spawning after the first timed spawn
    bool DelayBeforeSpawn = false;               // timed: the first soldier waits for the first delay
    float SpawnDelay = 5.f;                      // s
    float MinSpawnDelay = 0.8f;                  // s
    float DelayReducePerSpawn = 0.4f;            // s
    int SpawnerHP = 60;
    int SpawnerDMG = 6;

    // state
    int spawnedNumber = 0;
    float spawnTimer = 0.f;                      // s since the last timed spawn
    eng::Ref<UltimateEnemy> currentUltimateEnemy;
    std::vector<eng::Ref<UltimateEnemy>> spawnedEnemies;
    bool firstTimeSpawned = false;
    bool DoneSpawning = false;
    bool HadBeenCleared = false;
    bool forceStop = false;

    void SpawnEnemy();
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
