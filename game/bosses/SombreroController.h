#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// The hat the hat boss throws: 5 damage to the player it meets, unless he is in his spin, which sends it
// back as his own allied hat. Anything else it flies through, and it goes 5 s later.
class SombreroController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr int kDamage = 5;

    // scene data
    eng::Prefab blood;
    eng::Ref<eng::AudioSource> golpe;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
