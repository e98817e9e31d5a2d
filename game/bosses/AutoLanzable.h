#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// A car thrown by Bob: blows up on the player (5 damage, no push) or on anything "Shootable"; anything
// else it rolls on from, for 8 s more.
class AutoLanzable final : public eng::Component {
public:
    static constexpr float kDamage = 5.f;
    static constexpr float kRollTime = 8.f;   // s after touching something else
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Prefab explosion;
    eng::Ref<eng::AudioSource> explosionSonido;

private:
    void OnTriggerEnter(eng::Collider& other) override;
    void Explode();
};
