#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// An enemy rocket of fixed damage: explodes on the player, vanishes on shootable things, flies through
// anything else.
class RocketSkript final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> explosion;   // a child of the rocket

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool spent = false;
};
