/*
 * Turns the player's first entry into the trigger into a win for the referenced level 10 mission.
 */
#include "game/missions/props/TpCutscene.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/missions/Level10Controller.h"

void TpCutscene::Register(eng::TypeRegistry& registry) {
    registry.Add<TpCutscene>("TpCutscene")
        .Field("level10Controller", &TpCutscene::level10Controller)
        .Field("hadWon", &TpCutscene::hadWon);
}

void TpCutscene::OnTriggerEnter(eng::Collider& other) {
    if (hadWon || !other.CompareTag("Player")) return;
    if (::Level10Controller* mission = level10Controller.Get()) mission->Win();
    // Set even when no mission is referenced, so later entries do nothing either way.
    hadWon = true;
}
