/*
 * Supplies the shared slider with the AutoAtaque's health; an empty obj leaves the reference
 * alone, and a missing boss gives no value, not 0.
 */
#include "game/bosses/HealthBarAuto.h"

#include "engine/core/GameObject.h"
#include "game/bosses/AutoAtaque.h"

void HealthBarAuto::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealthBarAuto>("HealthBarAuto");
    AddCommon(b);
    b.Field("bossHealth", &HealthBarAuto::bossHealth);
}

void HealthBarAuto::FetchBoss() {
    if (obj) bossHealth = obj->GetComponent<AutoAtaque>();
}

std::optional<float> HealthBarAuto::BossHealthNow() const {
    if (const AutoAtaque* boss = bossHealth.Get()) return boss->health;
    return std::nullopt;
}
