/*
 * Switches the wheel source on and off from the keyboard state polled every frame, so no key event
 * can be missed and leave it stuck; a pause silences it even with a key held.
 */
#include "game/player/RuedasSonido.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/PauseMenu.h"

void RuedasSonido::OnUpdate() {
    if (!rueda) return;
    auto& input = world().GetModule<eng::Input>();
    rueda->SetEnabled((input.GetKey("W") || input.GetKey("S")) && !PauseMenu::gameIsPaused);
}

void RuedasSonido::Register(eng::TypeRegistry& registry) {
    registry.Add<RuedasSonido>("RuedasSonido").Field("rueda", &RuedasSonido::rueda);
}
