/*
 * Supplies the shared slider with the health of the SusControllerFaseDos on obj, or with no value
 * when that boss is missing.
 */
#include "game/bosses/HealtBarBob2.h"

#include "engine/core/GameObject.h"
#include "game/bosses/SusControllerFaseDos.h"

void HealtBarBob2::Register(eng::TypeRegistry& registry) {
    auto b = registry.Add<HealtBarBob2>("HealtBarBob2");
    AddCommon(b);
    // In spite of its name, sniper refers to the SusControllerFaseDos.
    b.Field("sniper", &HealtBarBob2::sniper);
}

void HealtBarBob2::FetchBoss() { sniper = obj ? obj->GetComponent<SusControllerFaseDos>() : eng::Ref<SusControllerFaseDos>(); }

std::optional<float> HealtBarBob2::BossHealthNow() const {
    if (const SusControllerFaseDos* boss = sniper.Get()) return boss->health;
    return std::nullopt;
}
