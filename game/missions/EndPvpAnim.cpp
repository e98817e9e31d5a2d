/*
 * Sets the avatar's animator back to normal speed and plays its attack state 1.3 s later through a
 * delayed call; with no animator set, neither step changes anything.
 */
#include "game/missions/EndPvpAnim.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"

void EndPvpAnim::Register(eng::TypeRegistry& registry) {
    registry.Add<EndPvpAnim>("EndPvpAnim")
        .Field("animator", &EndPvpAnim::animator)
        .Method("PlayEndPvpAnim", &EndPvpAnim::PlayEndPvpAnim)
        .Method("PlayAttackAnim", &EndPvpAnim::PlayAttackAnim);
}

void EndPvpAnim::PlayEndPvpAnim() {
    if (eng::Animator* a = animator.Get()) a->speed = 1.f;   // a time stop may have left it at 0
    Invoke(&EndPvpAnim::PlayAttackAnim, kPoseDelay);
}

void EndPvpAnim::PlayAttackAnim() {
    // The handle is looked up again because the animator may have gone during the delay.
    if (eng::Animator* a = animator.Get()) a->Play("Attack3");
}
