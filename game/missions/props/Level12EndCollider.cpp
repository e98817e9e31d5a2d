/*
 * Lets the first collider tagged Player win the level through the mission; hadWon is set after the
 * call, mission or not, and turns later contacts away.
 */
#include "game/missions/props/Level12EndCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level12Controller.h"

void Level12EndCollider::Register(eng::TypeRegistry& registry) {
    registry.Add<Level12EndCollider>("Level12EndCollider")
        .Field("Level12Controller", &Level12EndCollider::Level12Controller)
        .Field("hadWon", &Level12EndCollider::hadWon);
}

void Level12EndCollider::OnTriggerEnter(eng::Collider& other) {
    if (hadWon || !other.CompareTag("Player")) return;
    if (::Level12Controller* mission = Level12Controller.Get()) mission->Win();
    hadWon = true;
}
