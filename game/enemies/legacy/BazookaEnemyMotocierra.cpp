/*
 * Adds the chainsaw death to the shared bazooka grunt: sound, blood and two halves, then removal.
 */
#include "game/enemies/legacy/BazookaEnemyMotocierra.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void BazookaEnemyMotocierra::DestroyByChain() {
    Play(muerteMotocierra);
    Spawn(bloodEffect);
    SpawnHalves();
    world().Destroy(Object());
}

void BazookaEnemyMotocierra::Register(eng::TypeRegistry& registry) {
    // Shared registers the common grunt members first and returns the builder for this type's own
    // additions.
    LegacyBazookaGrunt::Shared(registry.Add<BazookaEnemyMotocierra>("BazookaEnemyMotocierra"))
        .Field("muerteMotocierra", &BazookaEnemyMotocierra::muerteMotocierra)
        .Method("TakeDamageByHat", &BazookaEnemyMotocierra::TakeDamageByHat)
        .Method("DestroyByChain", &BazookaEnemyMotocierra::DestroyByChain);
}
