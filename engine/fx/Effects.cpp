/*
 * Advances particle systems and trails in the Tween phase and returns at once in other phases.
 * Particles can choose unscaled time; trails take scaled time, so a deltaTime of 0 stops their
 * ageing.
 */
#include "engine/fx/Effects.h"

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

namespace eng {

void Effects::Run(Phase phase) {
    if (phase != Phase::Tween) return;
    const Time& t = world_.time();
    world_.ForEachObjectOfType<ParticleSystem>([&](ParticleSystem& ps) {
        if (ps.Enabled()) ps.Simulate(ps.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    });
    world_.ForEachObjectOfType<TrailRenderer>([&](TrailRenderer& tr) {
        if (tr.Enabled()) tr.Simulate(t.deltaTime);
    });
}

} // namespace eng
