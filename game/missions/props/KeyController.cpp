/*
 * Gives the player the key as a flag on his controller, then hands the latch and the sound to
 * Pickup::Consume.
 */
#include "game/missions/props/KeyController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/props/Pickup.h"
#include "game/player/PlayerController.h"

void KeyController::Register(eng::TypeRegistry& registry) {
    registry.Add<KeyController>("KeyController").Field("ClaimKeyAS", &KeyController::ClaimKeyAS);
}

void KeyController::OnTriggerEnter(eng::Collider& other) {
    PlayerController* player = Pickup::Claimant(other, claimed);
    if (!player) return;
    // A flag, not a count: a second key adds nothing.
    player->HavingKey = true;
    Pickup::Consume(*this, claimed, ClaimKeyAS);
}
