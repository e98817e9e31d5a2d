/*
 * Registers the grunt with the shared kick-grunt bindings, then adds the medkit prefab that
 * DropOnDeath spawns and the hat damage call.
 */
#include "game/enemies/legacy/PoliMedikitSombrero.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void PoliMedikitSombrero::Register(eng::TypeRegistry& registry) {
    LegacyKickGrunt::Shared(registry.Add<PoliMedikitSombrero>("PoliMedikitSombrero"))
        .Field("Medikit", &PoliMedikitSombrero::Medikit)
        .Method("TakeDamageByHat", &PoliMedikitSombrero::TakeDamageByHat);
}
