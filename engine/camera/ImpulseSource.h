#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Fires a camera shake that every enabled impulse listener feels, wherever it is.
class ImpulseSource final : public Component {
public:
    // scene data
    vec3 defaultVelocity{0.f, -1.f, 0.f};   // m of offset at full strength, and its direction
    float amplitudeGain = 1.f;
    float frequencyGain = 1.f;              // times the base 10 Hz
    float duration = 0.2f;                  // s of game time until the shake is gone

    void GenerateImpulse();
    void GenerateImpulse(vec3 velocity);
};

} // namespace eng
