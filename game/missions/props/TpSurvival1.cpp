/*
 * Reports a win to the level 6 mission when the player first enters the trigger, ignoring other
 * objects.
 */
#include "game/missions/props/TpSurvival1.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level6Controller.h"

void TpSurvival1::Register(eng::TypeRegistry& registry) {
    registry.Add<TpSurvival1>("TpSurvival1")
        .Field("Level6Controller", &TpSurvival1::Level6Controller)
        .Field("hadWon", &TpSurvival1::hadWon);
}

void TpSurvival1::OnTriggerEnter(eng::Collider& other) {
    if (hadWon || !other.CompareTag("Player")) return;
    if (::Level6Controller* mission = Level6Controller.Get()) mission->Win();
    // Keeps a second player collider, or a later return, from calling Win again.
    hadWon = true;
}
