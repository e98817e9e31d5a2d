/*
 * Registers the base chapter's death screen through its template base's shared helper.
 */
#include "game/player/legacy/MuerteController.h"

#include "engine/core/TypeRegistry.h"

void MuerteController::Register(eng::TypeRegistry& registry) {
    LegacyDeathScreen<Movement>::Shared(registry.Add<MuerteController>("MuerteController"));
}
