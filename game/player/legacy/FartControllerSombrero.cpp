/*
 * Registers the LegacyFartIndicator variant that works on MovementSombrero; obj and rojo are
 * inherited, not declared here.
 */
#include "game/player/legacy/FartControllerSombrero.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

void FartControllerSombrero::Register(eng::TypeRegistry& registry) {
    registry.Add<FartControllerSombrero>("FartControllerSombrero")
        .Field("obj", &FartControllerSombrero::obj)
        .Field("rojo", &FartControllerSombrero::rojo);
}
