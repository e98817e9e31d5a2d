#include "engine/anim/Animation.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace eng {

void Animation::Run(Phase phase) {
    if (phase != Phase::Animation) return;
    const Time& t = world_.time();
    for (auto& ref : world_.FindObjectsOfType<Animator>()) {
        Animator* a = ref.Get();
        if (!a || !a->Enabled() || !a->gameObject().ActiveInHierarchy()) continue;
        float dt = a->updateMode == AnimatorUpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime;
        a->Advance(dt * a->speed);
    }
}

} // namespace eng
