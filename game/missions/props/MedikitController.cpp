/*
 * Heals whichever of the two components, player or bot, the contact yields, then passes the medkit
 * to Pickup::Consume.
 */
#include "game/missions/props/MedikitController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/props/Pickup.h"
#include "game/arena/FakePlayer.h"
#include "game/player/PlayerController.h"

void MedikitController::Register(eng::TypeRegistry& registry) {
    registry.Add<MedikitController>("MedikitController").Field("ClaimMedkitAS", &MedikitController::ClaimMedkitAS);
}

void MedikitController::OnTriggerEnter(eng::Collider& other) {
    // The latch is tested here as well because the bot's lookup below takes no account of it.
    if (claimed || !other.CompareTag("Player")) return;
    // Bots carry the player's tag; whoever it is, it must be able to take the heal.
    PlayerController* player = Pickup::Claimant(other, claimed);
    auto bot = other.gameObject().GetComponent<FakePlayer>();
    // A tagged collider with neither component leaves the medkit in place for the next.
    if (!player && !bot) return;
    if (player) player->Heal(kHeal);
    if (bot) bot->Heal(kHeal);
    Pickup::Consume(*this, claimed, ClaimMedkitAS);
}
