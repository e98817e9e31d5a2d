/*
 * Finds the hero's Movement through obj at start, then reads its llave flag when a player enters.
 * The flag picks between loading LevelIndex and showing the text, which is hidden again on exit.
 */
#include "game/missions/legacy/PueraController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/missions/legacy/LegacySceneFlow.h"
#include "game/player/legacy/LegacyDisplay.h"
#include "game/player/legacy/Movement.h"

void PueraController::Register(eng::TypeRegistry& registry) {
    registry.Add<PueraController>("PueraController")
        .Field("obj", &PueraController::obj)
        .Field("movement", &PueraController::movement)
        .Field("text", &PueraController::text)
        .Field("LevelIndex", &PueraController::LevelIndex);
}

void PueraController::OnStart() {
    // When obj is set, the lookup replaces any movement given by the scene, even with an empty
    // result.
    if (auto* hero = obj.Get()) movement = hero->GetComponent<Movement>();
    if (!movement) eng::Log::Warning("PueraController on ", gameObject().Path(), ": obj carries no Movement; the door stays shut");
}

void PueraController::OnTriggerEnter(eng::Collider& other) {
    if (!LegacySceneFlow::IsPlayer(other)) return;
    auto* hero = movement.Get();
    // The key is read from the hero in obj, not from the collider that entered; a missing Movement
    // counts as no key.
    if (hero && hero->llave) LegacySceneFlow::Load(*this, LevelIndex, warned);
    else LegacyDisplay::Show(text, true);
}

void PueraController::OnTriggerExit(eng::Collider& other) {
    if (LegacySceneFlow::IsPlayer(other)) LegacyDisplay::Show(text, false);
}
