#include "game/bosses/BossPatrol.h"

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/PhysicsWorld.h"

namespace boss_patrol {

namespace {
constexpr float kGroundProbe = 2.f;   // m along the body's down
constexpr float kReached = 1.f;       // m
constexpr float kNavSampleRadius = 7.f;   // m
constexpr float kStandingRoom = 2.f;      // m beyond the agent's radius

bool OnMesh(const eng::Ref<eng::NavMeshAgent>& agent) { return agent && agent->Enabled() && agent->IsOnNavMesh(); }

// Nobody stands at the point and a whole path leads there.
bool CanReach(const eng::Component& self, const eng::NavMeshAgent& agent, eng::vec3 target, uint32_t groundMask) {
    auto& nav = self.world().GetModule<eng::NavMeshWorld>();
    const eng::vec3 point = nav.SamplePosition(target, kNavSampleRadius).value_or(eng::vec3(target.x, 0.f, target.z));
    for (auto& c : self.world().GetModule<eng::PhysicsWorld>().OverlapSphere(point, agent.radius + kStandingRoom)) {
        if (!c) continue;
        const eng::Transform& t = c->transform();
        const bool own = &t == &self.transform() || t.IsChildOf(self.transform());
        const bool ground = (groundMask >> c->gameObject().Layer()) & 1u;
        if (!own && !ground) return false;
    }
    return nav.CalculatePath(agent.NextPosition(), point).status == eng::NavPathStatus::Complete;
}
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

void AroundStart(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent, eng::vec3& walkPoint, bool& walkPointSet,
                 const Wander& wander) {
    if (!walkPointSet) {
        const float z = eng::Random::Range(-wander.range, wander.range);
        const float x = eng::Random::Range(-wander.range, wander.range);
        walkPoint = {wander.centre.x + x, wander.centre.y, wander.centre.z + z};
        const bool ground = self.world()
                                .GetModule<eng::PhysicsWorld>()
                                .Raycast(walkPoint + eng::vec3(0.f, 1.f, 0.f), {0.f, -1.f, 0.f}, wander.rayDistance + 1.f,
                                         wander.groundMask)
                                .has_value();
        const bool reachable = OnMesh(agent) && CanReach(self, *agent, walkPoint, wander.groundMask);
        if (ground && reachable) walkPointSet = true;
    }
    if (walkPointSet && OnMesh(agent)) agent->SetDestination(walkPoint);
    if (glm::distance(self.transform().Position(), walkPoint) < wander.reachedWithin) walkPointSet = false;
}

} // namespace boss_patrol
