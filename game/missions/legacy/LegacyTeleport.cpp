/*
 * Plays the pad's sound, then moves the object that entered to the spot its subclass returns from
 * Destination().
 */
#include "game/missions/legacy/LegacyTeleport.h"

#include "engine/physics/Collider.h"
#include "game/missions/legacy/LegacySceneFlow.h"

void LegacyTeleport::OnTriggerEnter(eng::Collider& other) {
    if (!LegacySceneFlow::IsPlayer(other)) return;
    LegacySceneFlow::Play(sonidotp);
    LegacySceneFlow::MoveTo(other.gameObject(), Destination());
}
