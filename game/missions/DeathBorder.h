#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

class EndGameUI;

// A kill zone: a player who falls or is pushed into it loses the level and takes lethal damage. Every
// entry does both again; the lose watch runs the loss only once.
class DeathBorder final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<::EndGameUI> EndGameUI;   // the level's lose watch; without it the zone only kills

    static constexpr float kDamage = 1000.f;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
