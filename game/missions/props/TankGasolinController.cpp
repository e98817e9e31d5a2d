/*
 * Adds fuel to the chainsaw through the shared Pickup steps, passing no sound, so it vanishes
 * silently.
 */
#include "game/missions/props/TankGasolinController.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/props/Pickup.h"
#include "game/player/PlayerController.h"

void TankGasolinController::Register(eng::TypeRegistry& registry) {
    registry.Add<TankGasolinController>("TankGasolinController");
}

void TankGasolinController::OnTriggerEnter(eng::Collider& other) {
    PlayerController* player = Pickup::Claimant(other, claimed);
    if (!player) return;
    // Added to what is left, with no upper limit applied here: 1.5 becomes 3.5.
    player->ChainSawTime += kFuel;
    Pickup::Consume(*this, claimed);
}
