/*
 * Keeps one looping source playing all the time and controls only its volume, so the sound swells
 * and fades without restarting. OnStart classifies the scene once and OnUpdate then eases the
 * volume towards 0 or 1.
 */
#include "game/player/WheelChairSFX.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/rueda1Controlador.h"

void WheelChairSFX::OnStart() {
    IsRacingLevel = rueda1Controlador::IsRacingScene(world());
    IsInMainmenu = world().ActiveSceneBuildIndex() == rueda1Controlador::kMainMenu;
    if (!WheelChairLoopSFX) return;
    WheelChairLoopSFX->loop = true;
    // Starts silent; in the main menu OnUpdate never raises it.
    WheelChairLoopSFX->volume = 0.f;
    WheelChairLoopSFX->Play();
}

void WheelChairSFX::OnUpdate() {
    if (IsInMainmenu || IsBoss || !WheelChairLoopSFX) return;
    if (IsRacingLevel) targetVolume = 1.f;
    else targetVolume = rueda1Controlador::DriveInput(world()) ? 1.f : 0.f;
    // Closes a share of the remaining gap: at fadeSpeed 4 and a 0.02 s frame the step is 0.08, so
    // the volume goes 0, 0.08, 0.1536. The clamp keeps a frame longer than 0.25 s from
    // overshooting the target.
    const float step = std::clamp(fadeSpeed * world().time().deltaTime, 0.f, 1.f);
    auto& volume = WheelChairLoopSFX->volume;
    volume += (targetVolume - volume) * step;
}

void WheelChairSFX::Register(eng::TypeRegistry& registry) {
    registry.Add<WheelChairSFX>("WheelChairSFX")
        .Field("IsRacingLevel", &WheelChairSFX::IsRacingLevel)
        .Field("IsInMainmenu", &WheelChairSFX::IsInMainmenu)
        .Field("IsBoss", &WheelChairSFX::IsBoss)
        .Field("WheelChairLoopSFX", &WheelChairSFX::WheelChairLoopSFX)
        .Field("fadeSpeed", &WheelChairSFX::fadeSpeed)
        .Field("targetVolume", &WheelChairSFX::targetVolume);
}
