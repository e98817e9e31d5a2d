#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Module.h"

namespace eng {

// The camera-rig phase: every enabled free-look camera moves, then every enabled impulse listener
// takes the sum of the live impulses as its shake offset.
class CameraRig final : public Module {
public:
    explicit CameraRig(World& world);

    // a shake: offset = velocity * (1 - u)^2 * sin(2 pi * 10 Hz * frequency * age), u = age / duration
    void AddImpulse(vec3 velocity, float frequencyGain, float duration);
    [[nodiscard]] vec3 ImpulseOffset() const;   // the sum at the current game time
    [[nodiscard]] size_t LiveImpulses() const { return impulses_.size(); }

    void Run(Phase phase) override;
    void SceneUnloaded(Scene&) override {}

private:
    struct Impulse {
        vec3 velocity;
        float frequency;
        float duration;
        double start;
    };
    std::vector<Impulse> impulses_;
};

} // namespace eng
