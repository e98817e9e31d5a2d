#include "game/bosses/BossFreeze.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"

namespace boss_freeze {

void Hold(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator) {
    if (animator) animator->speed = 0.f;
    if (!agent) return;
    agent->isStopped = true;
    agent->ResetPath();
    agent->SetVelocity(eng::vec3(0.f));
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->updateUpAxis = false;
}

void Release(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator, bool keepStopped) {
    if (animator) animator->speed = 1.f;
    if (!agent) return;
    agent->isStopped = keepStopped;
    agent->updatePosition = true;
    agent->updateRotation = true;
    agent->updateUpAxis = true;
}

} // namespace boss_freeze
