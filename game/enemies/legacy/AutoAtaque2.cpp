/*
 * Steers a car from two sphere checks per frame: it patrols while the player is far, drives at him
 * once he is in sight range, and stops to face him in attack range. Patrol and pursuit both move
 * through Go, which does nothing without a nav agent. Health of exactly zero destroys the car
 * before any sensing.
 */
#include "game/enemies/legacy/AutoAtaque2.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
constexpr float kGroundProbe = 2.f;       // m
constexpr float kWalkPointReached = 1.f;  // m
} // namespace

void AutoAtaque2::OnCreate() { agent = GetComponent<eng::NavMeshAgent>(); }

void AutoAtaque2::OnUpdate() {
    // Exactly 0: only the car's own missile sets it.
    if (health == 0.f) {
        world().Destroy(Object());
        return;
    }
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 at = transform().Position();
    playerInSightRange = physics.CheckSphere(at, sightRange, uint32_t(whatIsPlayer));
    playerInAttackRange = physics.CheckSphere(at, attackRange, uint32_t(whatIsPlayer));
    auto* target = player.Get();
    if (playerInSightRange && !playerInAttackRange) {
        if (target) Go(target->Position());
    } else if (playerInSightRange && playerInAttackRange) {
        // Its own position as destination halts the car.
        Go(at);
        if (target) transform().LookAt(target->Position());
        if (!alreadyAttacked) {
            // The flag and its timer only mark the pause; no damage is dealt in this branch.
            alreadyAttacked = true;
            Invoke(&AutoAtaque2::ResetAttack, timeBetweenAttacks);
        }
    } else if (!playerInSightRange && !playerInAttackRange) {
        Patrol();
    }
}

void AutoAtaque2::Patrol() {
    if (!walkPointSet) {
        const float z = eng::Random::Range(-walkPointRange, walkPointRange);
        const float x = eng::Random::Range(-walkPointRange, walkPointRange);
        // Offsets start from the current position, so the patrol area moves along with the car.
        const eng::vec3 at = transform().Position();
        walkPoint = {at.x + x, at.y, at.z + z};
        // The probe follows the car's own down direction for 2 m. Without ground the flag stays
        // false and the next frame tries another point.
        walkPointSet = world()
                           .GetModule<eng::PhysicsWorld>()
                           .Raycast(walkPoint, -transform().Up(), kGroundProbe, uint32_t(whatIsGround))
                           .has_value();
    }
    if (walkPointSet) Go(walkPoint);
    // Closer than 1 m counts as arrived, and the next patrol frame picks a new point.
    if (glm::distance(transform().Position(), walkPoint) < kWalkPointReached) walkPointSet = false;
}

void AutoAtaque2::Go(eng::vec3 target) const {
    if (auto* a = agent.Get()) a->SetDestination(target);
}

void AutoAtaque2::Register(eng::TypeRegistry& registry) {
    registry.Add<AutoAtaque2>("AutoAtaque2")
        .Field("player", &AutoAtaque2::player)
        .Field("whatIsGround", &AutoAtaque2::whatIsGround)
        .Field("whatIsPlayer", &AutoAtaque2::whatIsPlayer)
        .Field("sightRange", &AutoAtaque2::sightRange)
        .Field("attackRange", &AutoAtaque2::attackRange)
        .Field("walkPointRange", &AutoAtaque2::walkPointRange)
        .Field("timeBetweenAttacks", &AutoAtaque2::timeBetweenAttacks)
        .Field("health", &AutoAtaque2::health)
        .Method("ResetAttack", &AutoAtaque2::ResetAttack);
}
