#include "game/bosses/HealthBarBob1.h"

#include "engine/core/GameObject.h"
#include "game/bosses/BossCalls.h"

void HealthBarBob1::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealthBarBob1>("HealthBarBob1");
    AddCommon(b);
    b.Field("sniper", &HealthBarBob1::sniper);
}

void HealthBarBob1::FetchBoss() { sniper = FindBoss(boss_calls::SuSController); }

std::optional<float> HealthBarBob1::BossHealthNow() const { return HealthField(sniper); }
