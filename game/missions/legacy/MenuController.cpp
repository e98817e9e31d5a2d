/*
 * Sets the canvas each frame to the opposite of PauseMenu's shared pause flag, so it needs no
 * pause event.
 */
#include "game/missions/legacy/MenuController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/core/PauseMenu.h"

void MenuController::Register(eng::TypeRegistry& registry) {
    registry.Add<MenuController>("MenuController").Field("canva", &MenuController::canva);
}

void MenuController::OnUpdate() {
    if (auto* canvas = canva.Get()) canvas->SetEnabled(!PauseMenu::gameIsPaused);
}
