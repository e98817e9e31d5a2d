#pragma once
// The clock's hold on the bosses that freeze one frame late (the sniper, the stalker): the animation
// stops where it is and the agent stands, its path and velocity gone, until the stop ends.
#include "engine/core/Handle.h"

namespace eng {
class Animator;
class NavMeshAgent;
} // namespace eng

namespace boss_freeze {

void Hold(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator);
// keepStopped: the agent gets its body back but stays where it is.
void Release(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator, bool keepStopped = false);

} // namespace boss_freeze
