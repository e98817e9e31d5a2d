/*
 * Registers the hat grunt, adding only the by-name TakeDamageByHat entry to what Shared sets up.
 */
#include "game/enemies/legacy/BazookaEnemySombrero.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void BazookaEnemySombrero::Register(eng::TypeRegistry& registry) {
    LegacyBazookaGrunt::Shared(registry.Add<BazookaEnemySombrero>("BazookaEnemySombrero"))
        .Method("TakeDamageByHat", &BazookaEnemySombrero::TakeDamageByHat);
}
