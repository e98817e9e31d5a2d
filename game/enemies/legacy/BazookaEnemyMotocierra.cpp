#include "game/enemies/legacy/BazookaEnemyMotocierra.h"

#include "engine/core/World.h"

void BazookaEnemyMotocierra::DestroyByChain() {
    Play(muerteMotocierra);
    Spawn(bloodEffect);
    SpawnHalves();
    world().Destroy(Object());
}
