/*
 * Registers this button type, then lets the base template's Shared complete the same registration.
 */
#include "game/player/legacy/SombreroMotocierra.h"

#include "engine/core/TypeRegistry.h"

void SombreroMotocierra::Register(eng::TypeRegistry& registry) {
    LegacyHatButton<MovementMotocierra>::Shared(registry.Add<SombreroMotocierra>("SombreroMotocierra"));
}
