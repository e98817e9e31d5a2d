/*
 * Supplies the shared slider with the HatBoss's current health, or with no value once there is no
 * boss, so that a missing boss differs from 0 health.
 */
#include "game/bosses/HealtBarHat.h"

#include "engine/core/GameObject.h"
#include "game/bosses/HatBoss.h"

void HealtBarHat::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealtBarHat>("HealtBarHat");
    AddCommon(b);
    b.Field("hatBoss", &HealtBarHat::hatBoss);
}

void HealtBarHat::FetchBoss() {
    if (obj) hatBoss = obj->GetComponent<HatBoss>();
}

std::optional<float> HealtBarHat::BossHealthNow() const {
    if (const HatBoss* boss = hatBoss.Get()) return boss->health;
    return std::nullopt;
}
