/*
 * Runs an endless coroutine that waits a random time and then plays a random idle clip; with
 * MinLoopTime 2 the wait lies between 2 and 4 seconds.
 */
#include "game/missions/props/ZombieSFX.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"

void ZombieSFX::Register(eng::TypeRegistry& registry) {
    registry.Add<ZombieSFX>("ZombieSFX")
        .Field("SFX", &ZombieSFX::SFX)
        .Field("idleSFX", &ZombieSFX::idleSFX)
        .Field("idle2SFX", &ZombieSFX::idle2SFX)
        .Field("idle3SFX", &ZombieSFX::idle3SFX)
        .Field("MinLoopTime", &ZombieSFX::MinLoopTime);
}

void ZombieSFX::OnStart() {
    idleClips = {idleSFX, idle2SFX, idle3SFX};
    StartRoutine(Groan());
}

eng::Routine ZombieSFX::Groan() {
    for (;;) {
        // Never a wait of nothing, which would groan every frame.
        co_await eng::Seconds{std::max(eng::Random::Range(MinLoopTime, MinLoopTime + kSpread), 0.01f)};
        // The upper bound has to be exclusive: the three entries have indices 0, 1 and 2.
        const auto& clip = idleClips[size_t(eng::Random::Range(0, int(idleClips.size())))];
        // An unset clip keeps its place in the draw, so picking it gives a silent round.
        if (SFX && clip) SFX->PlayOneShot(clip);
    }
}
