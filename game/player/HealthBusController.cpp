/*
 * Shows the bus's health as text each frame, while an endless routine started once adds health
 * below the cap. Both work on the same BusMovement, looked up on `obj` at start if none was set.
 */
#include "game/player/HealthBusController.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/BusMovement.h"

namespace {
// Shortest decimal that reads back as the same value: 100 -> "100", 99.5 -> "99.5".
std::string Decimal(float value) {
    char buffer[32];
    // The shortest form of a float fits well within 32 characters, and to_chars writes no
    // terminator, hence the end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
} // namespace

void HealthBusController::OnStart() {
    if (!health && obj) health = obj->GetComponent<BusMovement>();
    StartRoutine(Regenerate());
}

void HealthBusController::OnUpdate() {
    if (health && vidaCartel) vidaCartel->text = "Health: " + Decimal(health->health);
}

eng::Routine HealthBusController::Regenerate() {
    for (;;) {
        // Raises no OnHealthChanged: the text above is what shows it.
        if (health && health->health < kRegenCap) {
            health->health += 1.f;
            co_await eng::Seconds{kRegenInterval};
        } else {
            // Without this wait the loop would spin forever inside one frame once health reaches
            // the cap.
            co_await eng::NextFrame{};
        }
    }
}

void HealthBusController::Register(eng::TypeRegistry& registry) {
    registry.Add<HealthBusController>("HealthBusController")
        .Field("obj", &HealthBusController::obj)
        .Field("health", &HealthBusController::health)
        .Field("vidaCartel", &HealthBusController::vidaCartel);
}
