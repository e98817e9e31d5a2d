/*
 * Registers the death screen tied to the hat hero through its template base's shared helper.
 */
#include "game/player/legacy/MuerteSombreroController.h"

#include "engine/core/TypeRegistry.h"

void MuerteSombreroController::Register(eng::TypeRegistry& registry) {
    LegacyDeathScreen<MovementSombrero>::Shared(registry.Add<MuerteSombreroController>("MuerteSombreroController"));
}
