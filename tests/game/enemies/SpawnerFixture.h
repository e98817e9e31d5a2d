/*
 * Spawner tests build their templates as JSON, create a spawner with its points through
 * BazookaSpawner or MeleeSpawner, and then step the world. The spawners act in their first frame,
 * so a test has to change further fields before its first Step. SpawnTimes watches spawnedNumber
 * from outside and turns each increase into a time.
 */
#pragma once
// Soldier templates as the spawners use them, spawn points on the navigation floor, and a frame-by-frame
// record of when a spawner created its enemies.
#include <vector>

#include "EnemyFixture.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/enemies/spawnerBazooka.h"

namespace enemytest {

class SpawnerTest : public EnemyTest {
protected:
    // Makes a body without a model child, so these soldiers have no Animator and no relay. The
    // masks 64 and 128 are 1 << kGround and 1 << kPlayer, and the two melee values are those that
    // SpawnSoldier sets.
    static eng::Prefab SoldierTemplate(const std::string& name, const char* type) {
        eng::Json soldier = eng::Json::parse(R"({"WhatIsGround": 64, "WhatIsPlayer": 128})");
        if (std::string(type) == "UltimateEnemy") {
            soldier["UpperPos"] = 2.5;
            soldier["CheckMaxDistance"] = 0.8;
        }
        eng::Json body = eng::Json::parse(R"({"tag": "Enemy", "layer": "Enemy", "components": [
            {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0]}},
            {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
            {"type": "NavMeshAgent", "fields": {"speed": 3}},
            {"type": "HitFlash"}]})");
        body["name"] = name;
        body["components"].push_back({{"type", type}, {"fields", soldier}});
        return MakePrefab(name, body);
    }
    static eng::Prefab Melee(const std::string& name = "Melee") { return SoldierTemplate(name, "UltimateEnemy"); }
    static eng::Prefab Ranged() { return SoldierTemplate("Ranged", "UltimateBazookaEnemy"); }

    eng::Ref<eng::Transform> Point(eng::vec3 at, const std::string& name = "Point") {
        auto& o = Make(name);
        o.transform().SetPosition(at);
        return o.transform().Self<eng::Transform>();
    }

    eng::Ref<spawnerBazooka> BazookaSpawner(int maxNumber, bool byTime) {
        auto s = Make("BazookaSpawner").AddComponent<spawnerBazooka>();
        s->UltimateBazookaEnemyPrefab = Ranged();
        s->SpawnPointArray = {Point({-6.f, 0.f, 6.f}), Point({6.f, 0.f, 6.f})};
        s->MaxNumber = maxNumber;
        s->SpawnByTime = byTime;
        return s;
    }
    eng::Ref<SpawnerEnemy> MeleeSpawner(int maxNumber, bool byTime) {
        auto s = Make("MeleeSpawner").AddComponent<SpawnerEnemy>();
        s->UltimateEnemyPrefabArray = {Melee("MeleeA"), Melee("MeleeB")};
        s->SpawnPoint = Point({0.f, 0.f, 8.f});
        s->MaxNumber = maxNumber;
        s->SpawnByTime = byTime;
        return s;
    }

    // Game times of the spawns seen while stepping `seconds` more.
    template <class S> std::vector<double> SpawnTimes(const eng::Ref<S>& spawner, float seconds) {
        std::vector<double> times;
        // Starts from the present count, so enemies spawned before the call are left out.
        int seen = spawner->spawnedNumber;
        // Adding 0.5 rounds to the nearest whole frame, so that a division ending just below an
        // integer does not lose one.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) {
            Step();
            // Several spawns in one frame each get an entry, all with the same time.
            for (; seen < spawner->spawnedNumber; ++seen) times.push_back(world.time().time);
        }
        return times;
    }
};

} // namespace enemytest
