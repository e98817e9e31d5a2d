#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class ParticleSystem;
class Renderer;
class TypeRegistry;
} // namespace eng

// A dissolve-in effect on a loop: the particles of the children play for spawnEffectTime, the own
// material's "_cutoff" follows fadeIn, then after a pause it all starts again.
class SpawnEffect final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float spawnEffectTime = 2.f;         // s
    float pause = 1.f;                   // s
    std::vector<eng::vec2> fadeIn;       // curve keys (time 0..1, value), straight lines between them

private:
    void OnStart() override;
    void OnUpdate() override;
    [[nodiscard]] float Evaluate(float t) const;

    eng::Ref<eng::ParticleSystem> effect;
    eng::Ref<eng::Renderer> body;
    float timer = 0.f;                   // s
};
