#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Shakes its own object by the sum of the live impulses, after the rig has placed the camera. The offset
// is taken back before the next one is added, so the camera never drifts; once every impulse has run out
// the offset is exactly zero. A disabled listener feels nothing.
class ImpulseListener final : public Component {
public:
    // scene data
    float gain = 1.f;

    [[nodiscard]] vec3 CurrentOffset() const { return applied_; }
    void ApplyShake(vec3 offset);   // the camera-rig phase calls it

private:
    void OnCreate() override;
    void OnDisable() override;

    vec3 applied_{0.f};
    uint64_t versionAfterApply_ = ~uint64_t(0);
};

} // namespace eng
