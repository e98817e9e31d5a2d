#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

class PlayerController;

// A prop of the player's test level: hurts the player with a directed hit whenever its capsule comes
// within `radius`, at most once per `hitInterval`, and keeps what the player's health event said so a
// headless run can read it in the dump.
class PlayerTestHazard final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<PlayerController> player;
    float damage = 10.f;
    float radius = 1.f;          // m
    float hitInterval = 1.f;     // s between two hits

    // what the player's OnHealthChanged said
    int hits = 0;
    int healthChangedCount = 0;
    float lastOldHealth = 0.f;
    float lastNewHealth = 0.f;

private:
    void OnStart() override;
    void OnUpdate() override;

    float cooldown = 0.f;
    eng::Subscription healthChanged;
};
