/*
 * Makes the missile known to the type registry by its class name and lets
 * LegacyHeroMissile::Shared complete the entry.
 */
#include "game/enemies/legacy/MisilesEnemigoMotocierra.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void MisilesEnemigoMotocierra::Register(eng::TypeRegistry& registry) {
    LegacyHeroMissile::Shared(registry.Add<MisilesEnemigoMotocierra>("MisilesEnemigoMotocierra"));
}
