/*
 * Registers LegacyHealthText for Movement and adds no logic; both registered fields belong to the
 * base.
 */
#include "game/player/legacy/HealthController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

void HealthController::Register(eng::TypeRegistry& registry) {
    registry.Add<HealthController>("HealthController")
        .Field("obj", &HealthController::obj)
        .Field("vidaCartel", &HealthController::vidaCartel);
}
