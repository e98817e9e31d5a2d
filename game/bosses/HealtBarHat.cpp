#include "game/bosses/HealtBarHat.h"

#include "engine/core/GameObject.h"
#include "game/bosses/BossCalls.h"

void HealtBarHat::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealtBarHat>("HealtBarHat");
    AddCommon(b);
    b.Field("hatBoss", &HealtBarHat::hatBoss);
}

void HealtBarHat::FetchBoss() { hatBoss = FindBoss(boss_calls::HatBoss); }

std::optional<float> HealtBarHat::BossHealthNow() const { return HealthField(hatBoss); }
