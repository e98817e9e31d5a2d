/*
 * Passes the player's arrival on to the Level15Controller as a win, and does so for the first
 * arrival only.
 */
#include "game/missions/props/tpLevel16.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level15Controller.h"

void tpLevel16::Register(eng::TypeRegistry& registry) {
    registry.Add<tpLevel16>("tpLevel16")
        .Field("Level15Controller", &tpLevel16::Level15Controller)
        .Field("hadWon", &tpLevel16::hadWon);
}

void tpLevel16::OnTriggerEnter(eng::Collider& other) {
    if (hadWon || !other.CompareTag("Player")) return;
    if (::Level15Controller* mission = Level15Controller.Get()) mission->Win();
    // Set after the call and regardless of whether a mission was there to receive it.
    hadWon = true;
}
