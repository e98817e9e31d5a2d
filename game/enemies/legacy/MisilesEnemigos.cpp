/*
 * Registers this missile under its class name, adding nothing beyond LegacyHeroMissile::Shared.
 */
#include "game/enemies/legacy/MisilesEnemigos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void MisilesEnemigos::Register(eng::TypeRegistry& registry) {
    LegacyHeroMissile::Shared(registry.Add<MisilesEnemigos>("MisilesEnemigos"));
}
