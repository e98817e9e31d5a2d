#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class ImpulseSource;
class TypeRegistry;
} // namespace eng

// The enemy car's missile: explodes on the player or the bus (both tagged "Player") and hurts it; it flies
// through everything else.
class misilEnemigoAuto final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float Damage = 6.f;
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> explosion;   // optional, a child of the missile
    eng::Ref<eng::ImpulseSource> impulseSource;

private:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;

    bool spent = false;
};
