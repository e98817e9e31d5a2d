/*
 * Starts one endless scale tween and keeps its handle, since only a kill ends it.
 */
#include "game/core/ScaleLoop.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void ScaleLoop::OnStart() {
    transform().SetLocalScale(eng::vec3(1.f));
    // Yoyo runs each second loop backwards: with the defaults the scale goes 1 to 1.2 in 0.5 s and
    // back in the next 0.5 s.
    pulse = world()
                .GetModule<eng::Tweens>()
                .Scale(transform(), 1.f + scaleAmount, duration)
                .SetEase(eng::Ease::InOutSine)
                .SetLoops(-1, eng::LoopType::Yoyo);
}

void ScaleLoop::OnDisable() {
    // Only the first start pulses; a later enable leaves it still.
    pulse.Kill();
    // The kill can land mid-pulse, so the size is put back to 1.
    transform().SetLocalScale(eng::vec3(1.f));
}

void ScaleLoop::Register(eng::TypeRegistry& registry) {
    registry.Add<ScaleLoop>("ScaleLoop").Field("scaleAmount", &ScaleLoop::scaleAmount).Field("duration", &ScaleLoop::duration);
}
