/*
 * Holds a boss still during a time stop and lets it go again. Begin starts a routine that takes
 * hold one frame later; End cancels whatever is pending or held, then restores agent and animator.
 * The frozen flag is true from the moment the hold lands until Cancel.
 */
#include "game/bosses/BossFreeze.h"

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"

void BossFreeze::Begin(eng::Ref<eng::NavMeshAgent> agent, eng::Ref<eng::Animator> animator, std::function<bool()> unless) {
    // A second Begin replaces the waiting routine, so at most one hold is pending.
    if (pending) owner.StopRoutine(*pending);
    pending = owner.StartRoutine(TakeHold(std::move(agent), std::move(animator), std::move(unless)));
}

// Routines end with their owner, so the hold never outlives the boss it belongs to.
eng::Routine BossFreeze::TakeHold(eng::Ref<eng::NavMeshAgent> agent, eng::Ref<eng::Animator> animator,
                                  std::function<bool()> unless) {
    co_await eng::NextFrame{};
    // Cleared before the unless test, so that a refused hold leaves no stale id for Cancel to
    // stop.
    pending.reset();
    if (unless && unless()) co_return;
    const eng::vec3 euler = owner.transform().EulerAngles();
    savedX = euler.x;
    savedZ = euler.z;
    frozen = true;
    Hold(agent, animator);
}

void BossFreeze::Cancel() {
    if (pending) owner.StopRoutine(*pending);
    pending.reset();
    frozen = false;
}

void BossFreeze::End(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator, bool keepStopped) {
    Cancel();
    Release(agent, animator, keepStopped);
}

// Restores the pitch and roll saved when the hold landed but keeps the current yaw, so the boss
// can still be turned.
void BossFreeze::KeepTilt() const {
    if (!frozen) return;
    eng::Transform& body = owner.transform();
    body.SetEulerAngles({savedX, body.EulerAngles().y, savedZ});
}

void BossFreeze::Hold(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator) {
    if (animator) animator->speed = 0.f;
    if (!agent) return;
    agent->isStopped = true;
    agent->ResetPath();
    agent->SetVelocity(eng::vec3(0.f));
    agent->updatePosition = false;
    agent->updateRotation = false;
    agent->updateUpAxis = false;
}

void BossFreeze::Release(const eng::Ref<eng::NavMeshAgent>& agent, const eng::Ref<eng::Animator>& animator, bool keepStopped) {
    if (animator) animator->speed = 1.f;
    if (!agent) return;
    agent->isStopped = keepStopped;
    agent->updatePosition = true;
    agent->updateRotation = true;
    agent->updateUpAxis = true;
}
