/*
 * Registers the button type and passes the resulting registration to its base template's Shared.
 */
#include "game/player/legacy/SombreroHector.h"

#include "engine/core/TypeRegistry.h"

void SombreroHector::Register(eng::TypeRegistry& registry) {
    LegacyHatButton<MovementSombrero>::Shared(registry.Add<SombreroHector>("SombreroHector"));
}
