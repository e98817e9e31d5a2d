#include "game/player/ReloadController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/player/BusMovement.h"

void ReloadController::OnStart() {
    if (!hector && obj) hector = obj->GetComponent<BusMovement>();
}

void ReloadController::OnUpdate() {
    if (hector && Reload) Reload->SetEnabled(hector->GetShootCDTimer() > 0.f);
}
