/*
 * Adds the missile to the type registry by class name and hands the entry to
 * LegacyHeroMissile::Shared.
 */
#include "game/enemies/legacy/MisilesEnemigosSombrero.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void MisilesEnemigosSombrero::Register(eng::TypeRegistry& registry) {
    LegacyHeroMissile::Shared(registry.Add<MisilesEnemigosSombrero>("MisilesEnemigosSombrero"));
}
