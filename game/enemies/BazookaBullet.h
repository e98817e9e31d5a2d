#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The ranged soldier's rocket: explodes on the player, on level geometry and on the thrown hat; passes
// through anything else and vanishes 5 s after that contact.
class BazookaBullet final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    int Damage = 4;
    eng::Ref<eng::AudioSource> explosion;   // a child of the rocket
    eng::Prefab explosionEffect;

private:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnDestroy() override;
    void Explode();
    void DetachSound();

    bool exploded = false;
    double delayedSoundAt = -1.0;   // real time the sound of the last pass-through is due; -1 none
};
