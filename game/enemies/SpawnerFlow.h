#pragma once
#include <algorithm>

#include "engine/core/Handle.h"

// The spawning rules both spawner twins share, written once over their same-named fields.
//  - one after another: the next enemy comes in the frame the current one is gone or dying (health at
//    or below 0); done once the count is reached, cleared once the last one is gone;
//  - on a timer: the first at once, then one each time the shrinking delay runs out, floored at
//    MinSpawnDelay; a timed spawner never reports cleared.
class SpawnerFlow {
public:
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

    // Stopped from outside: no more enemies, and never cleared. The caller first removes its enemies
    // if it is the kind that takes them along.
    template <class S> static void Stop(S& s) {
        s.forceStop = true;
        s.DoneSpawning = true;
        s.spawnTimer = 0.f;
    }
};
