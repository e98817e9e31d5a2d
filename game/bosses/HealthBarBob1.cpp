/*
 * Supplies the shared slider with the health of the SuSController on obj, or with no value when it
 * is missing.
 */
#include "game/bosses/HealthBarBob1.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SuSController.h"

void HealthBarBob1::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealthBarBob1>("HealthBarBob1");
    AddCommon(b);
    // In spite of its name, sniper refers to the SuSController.
    b.Field("sniper", &HealthBarBob1::sniper);
}

void HealthBarBob1::FetchBoss() { sniper = obj ? obj->GetComponent<SuSController>() : eng::Ref<SuSController>(); }

std::optional<float> HealthBarBob1::BossHealthNow() const {
    if (const SuSController* boss = sniper.Get()) return boss->health;
    return std::nullopt;
}
