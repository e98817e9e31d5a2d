/*
 * Drives animators during the animation phase, scaling each one's chosen clock by its own speed
 * before Advance applies the speed of the current state.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace eng {

void Animation::Run(Phase phase) {
    if (phase != Phase::Animation) return;
    const Time& t = world_.time();
    world_.ForEachObjectOfType<Animator>([&](Animator& a) {
        if (!a.Enabled() || !a.gameObject().ActiveInHierarchy()) return;
        float dt = a.updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        a.Advance(dt * a.speed);
    });
}

} // namespace eng
