/*
 * Registers the bazooka grunt by class name, with its bindings left to LegacyBazookaGrunt::Shared.
 */
#include "game/enemies/legacy/bazookaEnemy.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void bazookaEnemy::Register(eng::TypeRegistry& registry) {
    LegacyBazookaGrunt::Shared(registry.Add<bazookaEnemy>("bazookaEnemy"));
}
