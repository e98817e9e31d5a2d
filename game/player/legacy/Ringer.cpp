/*
 * Plays one sound on each left click and another on right clicks spaced by a countdown, both
 * silent while the game is paused.
 */
#include "game/player/legacy/Ringer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/core/PauseMenu.h"

// Overwrites whatever the two registered fields held, so the first woosh has to wait two seconds.
void Ringer::OnStart() { time = timer = 2.f; }

void Ringer::OnUpdate() {
    auto& input = world().GetModule<eng::Input>();
    timer -= world().time().deltaTime;
    if (input.GetMouseButtonDown(0) && !PauseMenu::gameIsPaused && someSound) someSound->Play();
    if (input.GetMouseButtonDown(1) && timer < 0.f && !PauseMenu::gameIsPaused) {
        if (Woosh) Woosh->Play();
        timer = time;
    }
}

void Ringer::Register(eng::TypeRegistry& registry) {
    registry.Add<Ringer>("Ringer")
        .Field("someSound", &Ringer::someSound)
        .Field("Woosh", &Ringer::Woosh)
        .Field("time", &Ringer::time)
        .Field("timer", &Ringer::timer);
}
