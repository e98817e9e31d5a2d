/*
 * Feeds the polling slider with MotocierraBoss's health; the handle is called sniper in code and
 * scene data but holds that boss, and a missing one gives no value.
 */
#include "game/bosses/HealthBarrChainsaw.h"

#include "engine/core/GameObject.h"
#include "game/bosses/MotocierraBoss.h"

void HealthBarrChainsaw::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealthBarrChainsaw>("HealthBarrChainsaw");
    AddCommon(b);
    b.Field("sniper", &HealthBarrChainsaw::sniper);
}

void HealthBarrChainsaw::FetchBoss() {
    if (obj) sniper = obj->GetComponent<MotocierraBoss>();
}

std::optional<float> HealthBarrChainsaw::BossHealthNow() const {
    if (const MotocierraBoss* boss = sniper.Get()) return boss->health;
    return std::nullopt;
}
