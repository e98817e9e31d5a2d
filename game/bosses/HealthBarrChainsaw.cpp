#include "game/bosses/HealthBarrChainsaw.h"

#include "engine/core/GameObject.h"
#include "game/bosses/BossCalls.h"

void HealthBarrChainsaw::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealthBarrChainsaw>("HealthBarrChainsaw");
    AddCommon(b);
    b.Field("sniper", &HealthBarrChainsaw::sniper);
}

void HealthBarrChainsaw::FetchBoss() { sniper = FindBoss(boss_calls::MotocierraBoss); }

std::optional<float> HealthBarrChainsaw::BossHealthNow() const { return HealthField(sniper); }
