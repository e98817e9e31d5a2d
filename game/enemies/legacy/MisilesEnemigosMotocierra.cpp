/*
 * Enters the missile in the type registry by name, with LegacyHeroMissile::Shared supplying the
 * rest.
 */
#include "game/enemies/legacy/MisilesEnemigosMotocierra.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void MisilesEnemigosMotocierra::Register(eng::TypeRegistry& registry) {
    LegacyHeroMissile::Shared(registry.Add<MisilesEnemigosMotocierra>("MisilesEnemigosMotocierra"));
}
