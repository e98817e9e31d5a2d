/*
 * Picks random ground points and sends an agent to them, while the caller keeps the chosen point
 * and its set flag between calls. Both wanders work alike: look for a point if none is set, hand
 * it to an agent that stands on the mesh, and clear the flag once the body is near. A failed
 * search leaves the flag clear, so the next call tries another point.
 */
#include "game/bosses/BossPatrol.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace boss_patrol {

namespace {
constexpr float kGroundProbe = 2.f;   // m along the body's down
constexpr float kReached = 1.f;       // m
constexpr float kNavSampleRadius = 7.f;   // m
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

std::optional<eng::vec3> SearchReachable(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent,
                                         eng::vec3 centre, float range, float rayDistance, uint32_t groundMask) {
    const float z = eng::Random::Range(-range, range);
    const float x = eng::Random::Range(-range, range);
    const eng::vec3 point{centre.x + x, centre.y, centre.z + z};
    auto& physics = self.world().GetModule<eng::PhysicsWorld>();
    // The ray starts 1 m above the point and is 1 m longer to make up for it: with a rayDistance
    // of 7 it runs 8 m and ends 7 m below the point.
    if (!physics.Raycast(point + eng::vec3(0.f, 1.f, 0.f), {0.f, -1.f, 0.f}, rayDistance + 1.f, groundMask)) return std::nullopt;
    if (!agent || !agent->Enabled() || !agent->IsOnNavMesh()) return std::nullopt;
    auto& nav = self.world().GetModule<eng::NavMeshWorld>();
    const eng::vec3 onMesh = nav.SamplePosition(point, kNavSampleRadius).value_or(eng::vec3(point.x, 0.f, point.z));
    // Wants 2 m of room beyond the agent's own radius. The walker's colliders and the ground would
    // turn up here too, so neither counts as an obstacle.
    for (auto& c : physics.OverlapSphere(onMesh, agent->radius + 2.f)) {
        if (!c) continue;
        const eng::Transform& t = c->transform();
        const bool own = &t == &self.transform() || t.IsChildOf(self.transform());
        const bool ground = (groundMask >> c->gameObject().Layer()) & 1u;
        if (!own && !ground) return std::nullopt;
    }
    // A partial path is refused as well: the agent could stop short of the point, never come near
    // enough, and the flag would stay set.
    if (nav.CalculatePath(agent->NextPosition(), onMesh).status != eng::NavPathStatus::Complete) return std::nullopt;
    return point;
}

void AroundStart(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent, eng::vec3& walkPoint, bool& walkPointSet,
                 const Wander& wander) {
    if (!walkPointSet)
        if (auto point = SearchReachable(self, agent, wander.centre, wander.range, wander.rayDistance, wander.groundMask)) {
            walkPoint = *point;
            walkPointSet = true;
        }
    if (walkPointSet && agent && agent->Enabled() && agent->IsOnNavMesh()) agent->SetDestination(walkPoint);
    if (glm::distance(self.transform().Position(), walkPoint) < wander.reachedWithin) walkPointSet = false;
}

} // namespace boss_patrol
