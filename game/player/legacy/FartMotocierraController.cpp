/*
 * Registers the LegacyFartIndicator variant that works on MovementMotocierra; its registered
 * fields both come from that base.
 */
#include "game/player/legacy/FartMotocierraController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

void FartMotocierraController::Register(eng::TypeRegistry& registry) {
    registry.Add<FartMotocierraController>("FartMotocierraController")
        .Field("obj", &FartMotocierraController::obj)
        .Field("rojo", &FartMotocierraController::rojo);
}
