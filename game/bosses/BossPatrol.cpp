#include "game/bosses/BossPatrol.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"

namespace boss_patrol {

namespace {
constexpr float kGroundProbe = 2.f;   // m along the body's down
constexpr float kReached = 1.f;       // m
} // namespace

void Step(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent, eng::vec3& walkPoint, bool& walkPointSet,
          float walkPointRange, uint32_t groundMask) {
    const eng::Transform& body = self.transform();
    if (!walkPointSet) {
        const float z = eng::Random::Range(-walkPointRange, walkPointRange);
        const float x = eng::Random::Range(-walkPointRange, walkPointRange);
        const eng::vec3 at = body.Position();
        walkPoint = {at.x + x, at.y, at.z + z};
        if (self.world().GetModule<eng::PhysicsWorld>().Raycast(walkPoint, -body.Up(), kGroundProbe, groundMask))
            walkPointSet = true;
    }
    if (walkPointSet && agent && agent->Enabled() && agent->IsOnNavMesh()) agent->SetDestination(walkPoint);
    if (glm::length(body.Position() - walkPoint) < kReached) walkPointSet = false;
}

} // namespace boss_patrol
