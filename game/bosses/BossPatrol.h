#pragma once
// The wanders of the bosses. Step: the sniper's, the enemy car's and the labyrinth stalker's, a random
// point around where the body stands now, kept when ground lies 2 m below it, walked to and dropped
// within 1 m. AroundStart: the brawlers' while the player rides on their head, a random point around
// where they started, kept when ground lies under it and the agent can get there with room to stand.
#include <cstdint>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Component;
class NavMeshAgent;
} // namespace eng

namespace boss_patrol {

void Step(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent, eng::vec3& walkPoint, bool& walkPointSet,
          float walkPointRange, uint32_t groundMask);

// The soldiers' kind of walk point: a random point within `range` of `centre`, kept when ground lies
// under it within `rayDistance` + 1 m, nothing but ground and the walker itself stands round its nearest
// mesh point and a complete path leads there.
[[nodiscard]] std::optional<eng::vec3> SearchReachable(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent,
                                                       eng::vec3 centre, float range, float rayDistance, uint32_t groundMask);

struct Wander {
    eng::vec3 centre{0.f};
    float range = 0.f;              // m round the centre
    float rayDistance = 0.f;        // m of ground probe below the point
    float reachedWithin = 2.f;      // m
    uint32_t groundMask = 0;
};
void AroundStart(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent, eng::vec3& walkPoint, bool& walkPointSet,
                 const Wander& wander);

} // namespace boss_patrol
