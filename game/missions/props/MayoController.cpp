/*
 * Marks the player as carrying the jar and plays the sound here, before Pickup::Consume, which is
 * given only the latch and no sound.
 */
#include "game/missions/props/MayoController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/props/Pickup.h"
#include "game/player/PlayerController.h"

void MayoController::Register(eng::TypeRegistry& registry) {
    registry.Add<MayoController>("MayoController").Field("agarrar", &MayoController::agarrar);
}

void MayoController::OnTriggerEnter(eng::Collider& other) {
    PlayerController* player = Pickup::Claimant(other, claimed);
    if (!player) return;
    if (agarrar) agarrar->Play();
    player->HavingMayone = true;
    Pickup::Consume(*this, claimed);
}
