/*
 * Ends a chainsaw grunt in one of three ways, all of which drop the fuel can through DropOnDeath
 * and ask the world to destroy the body. The two health deaths scatter gibs, with or without the
 * explosion effect; the chain death leaves two body halves instead.
 */
#include "game/enemies/legacy/EnemyChainsaw.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/legacy/InstanciadorNafta.h"

void EnemyChainsaw::DropOnDeath() {
    if (auto* nafta = GetComponentInChildren<InstanciadorNafta>().Get()) nafta->InstanciarObjeto();
    else eng::Log::Warning("EnemyChainsaw on ", gameObject().Path(), ": no InstanciadorNafta in its children, no fuel drop");
}

void EnemyChainsaw::DestroyEnemy() {
    DropOnDeath();
    world().Destroy(Object());
    SpawnGibs(true);
}

// Replaces the base version, which would keep the body for HitDeathDelay and leave no gibs.
void EnemyChainsaw::DestroyEnemyByHit() {
    DropOnDeath();
    world().Destroy(Object());
    SpawnGibs(false);
}

void EnemyChainsaw::DestroyByChain() {
    DropOnDeath();
    Play(muerteMotocierraSonido);
    Spawn(bloodEffect);
    SpawnHalves();
    world().Destroy(Object());
}

void EnemyChainsaw::Register(eng::TypeRegistry& registry) {
    LegacyKickGrunt::Shared(registry.Add<EnemyChainsaw>("EnemyChainsaw"))
        .Field("muerteMotocierraSonido", &EnemyChainsaw::muerteMotocierraSonido)
        .Method("TakeDamageByHat", &EnemyChainsaw::TakeDamageByHat)
        .Method("DestroyByChain", &EnemyChainsaw::DestroyByChain);
}
