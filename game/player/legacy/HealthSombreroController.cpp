/*
 * Registers LegacyHealthText for MovementSombrero; the per-frame work and both fields are
 * inherited from that template.
 */
#include "game/player/legacy/HealthSombreroController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

void HealthSombreroController::Register(eng::TypeRegistry& registry) {
    registry.Add<HealthSombreroController>("HealthSombreroController")
        .Field("obj", &HealthSombreroController::obj)
        .Field("vidaCartel", &HealthSombreroController::vidaCartel);
}
