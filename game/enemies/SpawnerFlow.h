#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// The spawning rules both spawner twins share, written once over their same-named fields.
//  - one after another: the next enemy comes in the frame the current one is gone or dying (health at
//    or below 0); done once the count is reached, cleared once the last one is gone;
//  - on a timer: the first at once, then one each time the shrinking delay runs out, floored at
//    MinSpawnDelay; a timed spawner never reports cleared.
class SpawnerFlow {
public:
    static constexpr float kSpawnedSightRange = 5000.f;   // m: a spawned soldier sees the player from anywhere

    template <class S> static void IncreaseSpawnSpeed(S& s) {
        s.SpawnDelay = std::max(s.MinSpawnDelay, s.SpawnDelay - s.DelayReducePerSpawn);
    }

    // The first frame: a one-after-another spawner creates its first enemy at once. A count of 0 or 1
    // is reached by that first enemy, so the spawner is done with it and can report cleared.
    template <class S, class Spawn> static void FirstFrame(S& s, Spawn&& spawn) {
        if (s.SpawnByTime) return;
        spawn();
        s.firstTimeSpawned = true;
        if (s.spawnedNumber >= s.MaxNumber) s.DoneSpawning = true;
    }

    template <class S, class E, class Spawn>
    static void Frame(S& s, const eng::Ref<E>& current, float deltaTime, Spawn&& spawn) {
        if (s.forceStop || s.HadBeenCleared) return;
        if (s.SpawnByTime) {
            if (s.DoneSpawning) return;
            if (!s.firstTimeSpawned) {
                spawn();
                s.firstTimeSpawned = true;
                return;
            }
            s.spawnTimer += deltaTime;
            if (s.spawnTimer >= s.SpawnDelay && s.spawnedNumber < s.MaxNumber) {
                s.spawnTimer = 0.f;
                spawn();
                IncreaseSpawnSpeed(s);
                if (!s.SpawnInterval) s.DoneSpawning = true;
            }
            if (s.spawnedNumber >= s.MaxNumber) s.DoneSpawning = true;
            return;
        }
        const E* enemy = current.Get();
        if (s.DoneSpawning) {
            if (!enemy) s.HadBeenCleared = true;
            return;
        }
        if ((enemy && enemy->Health > 0.f) || s.spawnedNumber >= s.MaxNumber) return;
        spawn();
        if (s.spawnedNumber >= s.MaxNumber) s.DoneSpawning = true;
    }

    // A spawn that cannot be made (no template, no spawn point) ends the wave: logged once, nothing
    // more is tried, and a one-after-another spawner then reports cleared rather than hold its level.
    template <class S> static void Refuse(S& s, bool& refused, const char* why) {
        if (!refused) eng::Log::Error(s.TypeName(), " ", s.gameObject().Path(), ": ", why, "; it spawns nothing");
        refused = true;
        s.DoneSpawning = true;
    }

    // Creates one soldier of the template and hands it the spawner's player and health before its first
    // frame; it becomes the current one and joins the list. Empty (and the wave ended) when the template
    // makes no such soldier.
    template <class E, class S>
    static eng::Ref<E> Create(S& s, bool& refused, const eng::Prefab& prefab, eng::vec3 at, eng::quat rotation,
                              eng::Ref<E>& current, std::vector<eng::Ref<E>>& spawned) {
        eng::ObjectRef body = s.world().Instantiate(prefab, at, rotation);
        eng::Ref<E> soldier = body ? body->template GetComponent<E>() : eng::Ref<E>();
        if (!soldier) {
            if (body) s.world().Destroy(body);
            Refuse(s, refused, "its template makes no soldier of the spawner's kind");
            return {};
        }
        soldier->SightRange = kSpawnedSightRange;
        soldier->Player = s.playerController;
        soldier->Health = float(s.SpawnerHP);
        current = soldier;
        spawned.push_back(soldier);
        ++s.spawnedNumber;
        return soldier;
    }

    // Stopped from outside: no more enemies, and never cleared. The caller first removes its enemies
    // if it is the kind that takes them along.
    template <class S> static void Stop(S& s) {
        s.forceStop = true;
        s.DoneSpawning = true;
        s.spawnTimer = 0.f;
    }
};
