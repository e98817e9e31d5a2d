/*
 * Handles the pickup in one contact: the latch is set, the mission counts the piece, the sound
 * plays and the object is destroyed, in that order.
 */
#include "game/missions/props/DinamitaController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level13Controller.h"

void DinamitaController::Register(eng::TypeRegistry& registry) {
    using D = DinamitaController;
    registry.Add<D>("DinamitaController")
        .Field("level13Controller", &D::level13Controller)
        .Field("levantar", &D::levantar)
        .Field("hasBeenCollected", &D::hasBeenCollected);
}

void DinamitaController::OnTriggerEnter(eng::Collider& other) {
    if (hasBeenCollected || !other.CompareTag("Player")) return;
    hasBeenCollected = true;   // before the count: a second contact in the same step finds it taken
    // Mission and sound are both optional; without them the piece is still taken and removed.
    if (::Level13Controller* mission = level13Controller.Get()) mission->CollectedBomb();
    if (levantar) levantar->Play();
    world().Destroy(Object());
}
