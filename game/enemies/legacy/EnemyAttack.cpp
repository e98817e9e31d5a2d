/*
 * Extends the kicking grunt with a patrol tied to its creation point and an animation choice
 * driven by its state flags. A walk point is kept until reached, and Animate reads that same flag
 * to tell walking from idling.
 */
#include "game/enemies/legacy/EnemyAttack.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"

namespace {
constexpr float kWalkPointReached = 1.f;   // m
} // namespace

void EnemyAttack::OnCreate() {
    LegacyKickGrunt::OnCreate();
    // Fixed once here, so later walk points spread round this place however far the grunt has
    // chased.
    startWalkPoint = transform().Position();
}

void EnemyAttack::Patrol() {
    if (!walkPointSet) {
        const float z = eng::Random::Range(-walkPointRange, walkPointRange);
        const float x = eng::Random::Range(-walkPointRange, walkPointRange);
        walkPoint = {startWalkPoint.x + x, startWalkPoint.y, startWalkPoint.z + z};
        const bool ground = GroundBelow(walkPoint, -transform().Up(), WalkPointRayCastDistance);
        bool reachable = false;
        // The path is computed only after the ground probe succeeds; without an agent no point is
        // accepted.
        if (ground && agent)
            reachable = world().GetModule<eng::NavMeshWorld>().CalculatePath(transform().Position(), walkPoint).status ==
                        eng::NavPathStatus::Complete;
        walkPointSet = ground && reachable;
    }
    if (walkPointSet) SetDestination(walkPoint);
    if (glm::distance(transform().Position(), walkPoint) < kWalkPointReached) walkPointSet = false;
}

void EnemyAttack::Animate() {
    const bool s = playerInSightRange, a = playerInAttackRange, l = health > 0.f, t = stuneado, k = pateando;
    // Health at or below zero makes calm false and also rules out the stun line, leaving Muerte as
    // the only state played.
    const bool calm = l && !t && !k;
    if (s && !a && calm) PlayState("CaminarNPC");
    if (!s && !a && calm && walkPointSet) PlayState("CaminarNPC");
    if (!s && !a && calm && !walkPointSet) PlayState("New State");
    if (!l) PlayState("Muerte");
    if (s && l && t) PlayState("pedoAnimacion");
}

void EnemyAttack::Register(eng::TypeRegistry& registry) {
    LegacyKickGrunt::Shared(registry.Add<EnemyAttack>("EnemyAttack"))
        .Field("plata", &EnemyAttack::plata)
        .Field("WalkPointRayCastDistance", &EnemyAttack::WalkPointRayCastDistance)
        .Field("startWalkPoint", &EnemyAttack::startWalkPoint);
}
