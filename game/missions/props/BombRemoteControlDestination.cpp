/*
 * Turns the first contact of a collider tagged Player into a win: the handler tells the mission,
 * then sets hasWon, which makes later contacts return at the first test.
 */
#include "game/missions/props/BombRemoteControlDestination.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level7Controller.h"

void BombRemoteControlDestination::Register(eng::TypeRegistry& registry) {
    registry.Add<BombRemoteControlDestination>("BombRemoteControlDestination")
        .Field("level7Controller", &BombRemoteControlDestination::level7Controller)
        .Field("hasWon", &BombRemoteControlDestination::hasWon);
}

void BombRemoteControlDestination::OnTriggerEnter(eng::Collider& other) {
    if (hasWon || !other.CompareTag("Player")) return;
    if (::Level7Controller* mission = level7Controller.Get()) mission->Win();
    hasWon = true;
}
