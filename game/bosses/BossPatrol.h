#pragma once
// The wanders of the bosses. Step: the sniper's, the enemy car's, the labyrinth stalker's and the hat
// boss's, a random point around where the body stands now, kept when ground lies 2 m below it, walked to
// and dropped within 1 m.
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

} // namespace boss_patrol
