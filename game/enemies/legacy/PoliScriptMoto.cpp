#include "game/enemies/legacy/PoliScriptMoto.h"

#include "engine/core/World.h"

void PoliScriptMoto::DestroyByChain() {
    Spawn(arribaCuerpo);
    Spawn(abajoCuerpo);
    world().Destroy(Object());
}
