#pragma once
// The wander of the sniper, the enemy car and the labyrinth stalker: a random point around where the body
// stands now, kept when ground lies 2 m below it, walked to and dropped within 1 m.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {
class Component;
class NavMeshAgent;
} // namespace eng

namespace boss_patrol {

void Step(const eng::Component& self, const eng::Ref<eng::NavMeshAgent>& agent, eng::vec3& walkPoint, bool& walkPointSet,
          float walkPointRange, uint32_t groundMask);

} // namespace boss_patrol
