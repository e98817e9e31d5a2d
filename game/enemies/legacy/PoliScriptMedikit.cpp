/*
 * Registers the grunt through LegacyKickGrunt::Shared, then chains its own medkit prefab and the
 * hat damage call onto the same entry.
 */
#include "game/enemies/legacy/PoliScriptMedikit.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

void PoliScriptMedikit::Register(eng::TypeRegistry& registry) {
    LegacyKickGrunt::Shared(registry.Add<PoliScriptMedikit>("PoliScriptMedikit"))
        .Field("Medikit", &PoliScriptMedikit::Medikit)
        .Method("TakeDamageByHat", &PoliScriptMedikit::TakeDamageByHat);
}
