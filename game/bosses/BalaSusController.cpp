/*
 * Handles the pistol bullet's contacts: the player is hurt and the bullet goes, while any other
 * contact leaves it a few seconds to live.
 */
#include "game/bosses/BalaSusController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kStrayLifetime = 4.f;   // s
}

void BalaSusController::Register(eng::TypeRegistry& registry) {
    registry.Add<BalaSusController>("BalaSusController").Field("blood", &BalaSusController::blood);
}

void BalaSusController::OnTriggerEnter(eng::Collider& other) {
    if (!other.CompareTag("Player")) {
        world().Destroy(Object(), kStrayLifetime);
        return;
    }
    if (auto controller = other.gameObject().GetComponent<PlayerController>())
        controller->TakeDamage(kDamage, DamageDispatch::DirectionFrom(transform().Position(), other.transform().Position()));
    // A tagged object without a PlayerController also uses up the bullet. Removal comes at the end
    // of the frame, so the transform can still be read below.
    world().Destroy(Object());
    if (blood) world().Instantiate(blood, transform().Position(), transform().Rotation());
}
