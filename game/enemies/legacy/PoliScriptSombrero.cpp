/*
 * Registers the grunt with the shared kick-grunt bindings and makes the hat damage call reachable
 * by name.
 */
#include "game/enemies/legacy/PoliScriptSombrero.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void PoliScriptSombrero::Register(eng::TypeRegistry& registry) {
    LegacyKickGrunt::Shared(registry.Add<PoliScriptSombrero>("PoliScriptSombrero"))
        .Method("TakeDamageByHat", &PoliScriptSombrero::TakeDamageByHat);
}
