#pragma once
#include "engine/core/Component.h"

// A kill zone: a player who falls or is pushed into it loses the level and takes lethal damage. Every
// entry does both again.
class DeathBorder final : public eng::Component {
public:
    // scene data
    eng::ObjectRef EndGameUI;   // the level's lose watch; without it the zone only kills

    static constexpr float kDamage = 1000.f;

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
