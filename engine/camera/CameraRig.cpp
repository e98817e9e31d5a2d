/*
 * Runs the camera phase and keeps the list of live impulses. Cameras move first, then expired
 * impulses are dropped, and the sum of the rest goes to the listeners. Listeners must come last,
 * because they add their shake to the position the rig has just set.
 */
#include "engine/camera/CameraRig.h"

#include <cmath>

#include "engine/camera/FreeLookCamera.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace eng {

namespace {
constexpr float kBaseFrequency = 10.f;   // Hz
}

// The rig reads axes in the camera-rig phase, so the input module must exist (and snapshot) before it.
CameraRig::CameraRig(World& world) : Module(world) { world.GetModule<Input>(); }

void CameraRig::AddImpulse(vec3 velocity, float frequencyGain, float duration) {
    // One sum checks all three components, since a NaN or infinity in any of them makes it
    // non-finite. The negated test also refuses a NaN duration.
    if (!(duration > 0.f) || !std::isfinite(velocity.x + velocity.y + velocity.z) || !std::isfinite(frequencyGain)) {
        Log::Warning("CameraRig: refused an impulse with duration ", duration);
        return;
    }
    impulses_.push_back({velocity, frequencyGain, duration, world_.time().time});
}

vec3 CameraRig::ImpulseOffset() const {
    vec3 sum(0.f);
    double now = world_.time().time;
    for (auto& i : impulses_) {
        float age = float(now - i.start);
        float u = age / i.duration;
        if (u >= 1.f || age < 0.f) continue;
        float envelope = (1.f - u) * (1.f - u);
        // At frequency 1 and duration 1 s, an age of 0.025 s is the first peak: the sine is 1, the
        // envelope about 0.95.
        sum += i.velocity * envelope * std::sin(2.f * math::kPi * kBaseFrequency * i.frequency * age);
    }
    return sum;
}

void CameraRig::Run(Phase phase) {
    if (phase != Phase::CameraRig) return;
    float dt = world_.time().deltaTime;
    world_.ForEachObjectOfType<FreeLookCamera>([dt](FreeLookCamera& c) {
        if (c.Enabled()) c.UpdateRig(dt);
    });

    double now = world_.time().time;
    std::erase_if(impulses_, [now](const Impulse& i) { return now - i.start >= double(i.duration); });
    vec3 offset = ImpulseOffset();
    world_.ForEachObjectOfType<ImpulseListener>([&](ImpulseListener& l) {
        // Called for a zero offset as well, which is how a listener takes back its last shake.
        if (l.Enabled()) l.ApplyShake(offset);
    });
}

} // namespace eng
