#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// The contact hit box of a moving vehicle or train: a deadly trigger while it runs, a solid obstacle
// while paused by the clock or wrecked.
class MatarChoque final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    bool StopDamage = false;
    bool Exploded = false;
    eng::Ref<eng::Collider> collider;
    eng::Ref<eng::AudioSource> TrainSFX;

    void PlayTrainSFX();   // the vehicle's animation event

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
