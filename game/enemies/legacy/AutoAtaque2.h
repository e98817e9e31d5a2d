#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class NavMeshAgent;
class TypeRegistry;
} // namespace eng

// A patrolling car that closes in on the player and idles beside him; only a missile ends it.
class AutoAtaque2 final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Transform> player;
    int whatIsGround = 0, whatIsPlayer = 0;   // layer bit sets
    float sightRange = 0.f, attackRange = 0.f, walkPointRange = 0.f;   // m
    float timeBetweenAttacks = 0.f;           // s
    float health = 100.f;

    eng::vec3 walkPoint{0.f};
    bool walkPointSet = false, alreadyAttacked = false;
    bool playerInSightRange = false, playerInAttackRange = false;

    void ResetAttack() { alreadyAttacked = false; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Patrol();
    void Go(eng::vec3 target) const;
    eng::Ref<eng::NavMeshAgent> agent;
};
