/*
 * Scales a velocity by amplitudeGain and hands it, with frequency and duration, to the world's
 * CameraRig module.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/World.h"

namespace eng {

void ImpulseSource::GenerateImpulse() { GenerateImpulse(defaultVelocity); }

void ImpulseSource::GenerateImpulse(vec3 velocity) {
    world().GetModule<CameraRig>().AddImpulse(velocity * amplitudeGain, frequencyGain, duration);
}

} // namespace eng
