/*
 * Registers a kick grunt with two extra prefabs and implements the chainsaw death that uses them.
 */
#include "game/enemies/legacy/PoliScriptMoto.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

// Removes the grunt outright, whatever health it has left; both halves are spawned before its
// object is destroyed.
void PoliScriptMoto::DestroyByChain() {
    Spawn(arribaCuerpo);
    Spawn(abajoCuerpo);
    world().Destroy(Object());
}

void PoliScriptMoto::Register(eng::TypeRegistry& registry) {
    LegacyKickGrunt::Shared(registry.Add<PoliScriptMoto>("PoliScriptMoto"))
        .Field("arribaCuerpo", &PoliScriptMoto::arribaCuerpo)
        .Field("abajoCuerpo", &PoliScriptMoto::abajoCuerpo)
        .Method("TakeDamageByHat", &PoliScriptMoto::TakeDamageByHat)
        .Method("DestroyByChain", &PoliScriptMoto::DestroyByChain);
}
