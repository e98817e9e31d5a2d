#include "engine/fx/Effects.h"

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

namespace eng {

void Effects::Run(Phase phase) {
    if (phase != Phase::Tween) return;
    const Time& t = world_.time();
    for (auto& ref : world_.FindObjectsOfType<ParticleSystem>())
        if (auto* ps = ref.Get(); ps && ps->Enabled()) ps->Simulate(ps->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    for (auto& ref : world_.FindObjectsOfType<TrailRenderer>())
        if (auto* tr = ref.Get(); tr && tr->Enabled()) tr->Simulate(t.deltaTime);
}

} // namespace eng
