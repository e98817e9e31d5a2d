/*
 * Registers the death screen tied to the chainsaw hero through its template base's shared helper.
 */
#include "game/player/legacy/MuerteMotocierraController.h"

#include "engine/core/TypeRegistry.h"

void MuerteMotocierraController::Register(eng::TypeRegistry& registry) {
    LegacyDeathScreen<MovementMotocierra>::Shared(registry.Add<MuerteMotocierraController>("MuerteMotocierraController"));
}
