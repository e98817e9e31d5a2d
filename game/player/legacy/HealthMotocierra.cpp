/*
 * Extends the shared health display with a fuel line read from the same controller every frame.
 */
#include "game/player/legacy/HealthMotocierra.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

void HealthMotocierra::OnUpdate() {
    // The override replaces the base update, so without this call the base's per-frame work would
    // stop.
    LegacyHealthText::OnUpdate();
    if (controller && naftaCartel) naftaCartel->text = "Chainsaw fuel: " + LegacyDisplay::Number(controller->nafta);
}

void HealthMotocierra::Register(eng::TypeRegistry& registry) {
    registry.Add<HealthMotocierra>("HealthMotocierra")
        .Field("obj", &HealthMotocierra::obj)
        .Field("vidaCartel", &HealthMotocierra::vidaCartel)
        .Field("naftaCartel", &HealthMotocierra::naftaCartel);
}
