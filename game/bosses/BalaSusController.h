#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng

// Bob's pistol bullet: 5 damage, pushed away from the bullet, to the player it touches; anything else
// leaves it flying for 4 s more.
class BalaSusController final : public eng::Component {
public:
    static constexpr float kDamage = 5.f;
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab blood;   // scene data

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
