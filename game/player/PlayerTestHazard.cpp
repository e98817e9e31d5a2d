/*
 * Damages the player while it overlaps a sphere around this object, and records the health changes
 * it reports. OnStart subscribes to the player's event; OnUpdate runs the cooldown, looks for the
 * player among the overlapping colliders and deals the hit.
 */
#include "game/player/PlayerTestHazard.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/PlayerController.h"

void PlayerTestHazard::OnStart() {
    if (!player) return;
    // The handler writes into this component, so its subscription is held in a member beside the
    // values.
    healthChanged = player->OnHealthChanged.Subscribe([this](float oldHealth, float newHealth) {
        ++healthChangedCount;
        lastOldHealth = oldHealth;
        lastNewHealth = newHealth;
    });
}

void PlayerTestHazard::OnUpdate() {
    cooldown -= world().time().deltaTime;
    if (!player || cooldown > 0.f) return;
    const eng::vec3 center = transform().Position();
    for (auto& collider : world().GetModule<eng::PhysicsWorld>().OverlapSphere(center, radius)) {
        if (!collider || &collider->gameObject() != &player->gameObject()) continue;
        ++hits;
        cooldown = hitInterval;
        // The direction runs from the hazard to the player and is not normalized.
        player->TakeDamage(damage, player->transform().Position() - center);
        // Without this return, a player with several colliders in the sphere would be hurt once
        // for each.
        return;
    }
}

void PlayerTestHazard::Register(eng::TypeRegistry& registry) {
    registry.Add<PlayerTestHazard>("PlayerTestHazard")
        .Field("player", &PlayerTestHazard::player)
        .Field("damage", &PlayerTestHazard::damage)
        .Field("radius", &PlayerTestHazard::radius)
        .Field("hitInterval", &PlayerTestHazard::hitInterval)
        .Field("hits", &PlayerTestHazard::hits)
        .Field("healthChangedCount", &PlayerTestHazard::healthChangedCount)
        .Field("lastOldHealth", &PlayerTestHazard::lastOldHealth)
        .Field("lastNewHealth", &PlayerTestHazard::lastNewHealth);
}
