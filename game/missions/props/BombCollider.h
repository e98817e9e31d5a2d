#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// A mine: the first player to touch it takes 50 and sees it blow up; the mine itself stays, spent.
class BombCollider final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kDamage = 50.f;

    // scene data
    eng::Prefab ExplodeEffect;
    eng::Ref<eng::AudioSource> ExplodeSFX;

    bool exploded = false;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
