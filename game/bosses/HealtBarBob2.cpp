#include "game/bosses/HealtBarBob2.h"

#include "engine/core/GameObject.h"
#include "game/bosses/BossCalls.h"

void HealtBarBob2::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealtBarBob2>("HealtBarBob2");
    AddCommon(b);
    b.Field("sniper", &HealtBarBob2::sniper);
}

void HealtBarBob2::FetchBoss() { sniper = FindBoss(boss_calls::SusControllerFaseDos); }

std::optional<float> HealtBarBob2::BossHealthNow() const { return HealthField(sniper); }
