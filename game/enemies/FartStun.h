#pragma once
#include <optional>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class NavMeshAgent;
class ParticleSystem;
} // namespace eng

// The fart stun of the newer enemies: a fart while a stun runs adds its time to it; the enemy stands
// (agent speed 0) with its stun look until the time is used up, and every fart counts one
// UsingFartStunEnemies step. The enemy owns it, so the stun ends with the enemy.
class FartStun {
public:
    struct Look {
        eng::Ref<eng::NavMeshAgent> agent;
        eng::Ref<eng::Animator> animator;      // its bool "Stun"
        eng::Ref<eng::ParticleSystem> effect;
        float speed = 0.f;                     // m/s the agent gets back
    };

    void Add(eng::Component& owner, float seconds, const Look& look, bool& stunning);
    // Ends a running stun at once, without its ending: the caller puts the look back.
    void Cancel(eng::Component& owner);

    float timeLeft = 0.f;   // s

private:
    eng::Routine Run(eng::Component& owner, Look look, bool& stunning);
    std::optional<eng::RoutineId> routine;
};
