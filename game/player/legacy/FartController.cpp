/*
 * Adds only the registration; the behaviour is inherited from LegacyFartIndicator, here bound to
 * Movement.
 */
#include "game/player/legacy/FartController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

void FartController::Register(eng::TypeRegistry& registry) {
    registry.Add<FartController>("FartController")
        .Field("obj", &FartController::obj)
        .Field("rojo", &FartController::rojo);
}
