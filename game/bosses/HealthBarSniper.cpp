/*
 * Feeds the polling slider with SniperFinger's health: the boss is looked up on obj, and a handle
 * that no longer resolves gives no value rather than zero.
 */
#include "game/bosses/HealthBarSniper.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SniperFinger.h"

void HealthBarSniper::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealthBarSniper>("HealthBarSniper");
    AddCommon(b);
    b.Field("sniper", &HealthBarSniper::sniper);
}

void HealthBarSniper::FetchBoss() {
    if (obj) sniper = obj->GetComponent<SniperFinger>();
}

std::optional<float> HealthBarSniper::BossHealthNow() const {
    if (const SniperFinger* boss = sniper.Get()) return boss->health;
    return std::nullopt;
}
