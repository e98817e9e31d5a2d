/*
 * Registers the grunt by name with just the LegacyKickGrunt::Shared bindings.
 */
#include "game/enemies/legacy/PoliScript.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void PoliScript::Register(eng::TypeRegistry& registry) {
    LegacyKickGrunt::Shared(registry.Add<PoliScript>("PoliScript"));
}
