#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}

// An enemy bullet: hurts and bleeds the player, stops on shootable things, and otherwise flies on for
// 4 s after its first contact.
class BalaController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float Damage = 5.f;
    eng::Prefab blood;

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool spent = false;
};
