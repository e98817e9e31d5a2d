/*
 * Polls the bus's shot timer every frame and switches the text to match, reading the bus but never
 * changing it.
 */
#include "game/player/ReloadController.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/BusMovement.h"

void ReloadController::OnStart() {
    // A hector that is already set wins; obj is searched only as a fallback.
    if (!hector && obj) hector = obj->GetComponent<BusMovement>();
}

void ReloadController::OnUpdate() {
    if (hector && Reload) Reload->SetEnabled(hector->GetShootCDTimer() > 0.f);
}

void ReloadController::Register(eng::TypeRegistry& registry) {
    registry.Add<ReloadController>("ReloadController")
        .Field("obj", &ReloadController::obj)
        .Field("hector", &ReloadController::hector)
        .Field("Reload", &ReloadController::Reload);
}
