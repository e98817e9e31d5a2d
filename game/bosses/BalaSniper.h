#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng

// The sniper's bullet: hurts the player it touches with a push along its flight, stops at a "Shootable"
// object and flies through anything else for 4 s.
class BalaSniper final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    float Damage = 5.f;
    eng::Prefab blood;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
