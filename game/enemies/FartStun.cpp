/*
 * Keeps one stun routine per instance and feeds it through timeLeft: Add starts the routine or
 * extends it, Run counts the time down frame by frame, and Cancel drops it midway.
 */
#include "game/enemies/FartStun.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/core/AchievementManager.h"

void FartStun::Add(eng::Component& owner, float seconds, const Look& look, bool& stunning) {
    if (routine) {
        // With 1.5 s left, a 2 s fart makes 3.5 s. The look passed now is ignored, as the running
        // routine holds its own copy.
        timeLeft += seconds;
    } else {
        timeLeft = seconds;
        routine = owner.StartRoutine(Run(owner, look, stunning));
    }
    if (AchievementManager::Instance) AchievementManager::Instance->AddProgress(AchievementType::UsingFartStunEnemies, 1);
}

void FartStun::Cancel(eng::Component& owner) {
    timeLeft = 0.f;
    if (routine) owner.StopRoutine(*routine);
    routine.reset();
}

// The look is copied but owner and stunning are references, so both must outlive the routine.
eng::Routine FartStun::Run(eng::Component& owner, Look look, bool& stunning) {
    stunning = true;
    if (look.agent) look.agent->speed = 0.f;
    if (look.animator) look.animator->SetBool("Stun", true);
    if (look.effect) look.effect->Play();
    while (timeLeft > 0.f) {
        timeLeft -= owner.world().time().deltaTime;
        co_await eng::NextFrame{};
    }
    // A time stop may have ended meanwhile and restored the speed already; the stun owns it only now.
    if (look.agent) look.agent->speed = look.speed;
    if (look.effect) look.effect->Stop();
    if (look.animator) look.animator->SetBool("Stun", false);
    stunning = false;
    // Clearing the id makes the next Add start a new routine instead of only adding time.
    routine.reset();
}
