#include "game/missions/legacy/AjoController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/missions/props/Pickup.h"
#include "game/player/PlayerController.h"

void AjoController::Register(eng::TypeRegistry& registry) {
    registry.Add<AjoController>("AjoController").Field("agarrar", &AjoController::agarrar);
}

void AjoController::OnTriggerEnter(eng::Collider& other) {
    // An older chapter hero is tagged "Player" too, but has no pocket for it: the garlic stays.
    PlayerController* player = Pickup::Claimant(other, claimed);
    if (!player) return;
    player->HavingGalic = true;
    Pickup::Consume(*this, claimed, agarrar);   // the sound outlives the garlic
}
