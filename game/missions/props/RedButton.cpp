/*
 * Works in two stages: Press reacts at once, and the Demolition coroutine does the damage after
 * the delay. HadActivated is set before the coroutine starts and is not cleared here, so repeated
 * contacts start it once. The sounds, walls, effect and targets are optional, and an unset one is
 * skipped.
 */
#include "game/missions/props/RedButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/missions/props/BreakableWall.h"

void RedButton::Register(eng::TypeRegistry& registry) {
    using B = RedButton;
    registry.Add<B>("RedButton")
        .Field("Building", &B::Building)
        .Field("Sniper", &B::Sniper)
        .Field("BreakableWalls", &B::BreakableWalls)
        .Field("ExplodeFX", &B::ExplodeFX)
        .Field("ExplodePos", &B::ExplodePos)
        .Field("HadActivated", &B::HadActivated)
        .Field("PressSFX", &B::PressSFX)
        .Field("ExplodeSFX", &B::ExplodeSFX)
        .Method("Press", &B::Press);
}

void RedButton::OnStart() { rb = GetComponent<eng::Rigidbody>(); }

void RedButton::Press() {
    if (HadActivated) return;
    HadActivated = true;
    // Free to sink straight down under the player, and nothing else.
    if (rb)
        rb->constraints = eng::RigidbodyConstraints::FreezePositionX | eng::RigidbodyConstraints::FreezePositionZ |
                          eng::RigidbodyConstraints::FreezeRotation;
    StartRoutine(Demolition());
    if (PressSFX) PressSFX->Play();
}

eng::Routine RedButton::Demolition() {
    co_await eng::Seconds{kDemolitionDelay};
    // Tested only now, after the wait, since a wall may have gone in the meantime.
    for (auto& wall : BreakableWalls)
        if (wall) wall->Destroy();
    if (ExplodeSFX) ExplodeSFX->Play();
    // Without an ExplodePos the effect appears at the button itself, where it stands after sinking
    // for the delay.
    const eng::vec3 at = ExplodePos ? ExplodePos->Position() : transform().Position();
    if (ExplodeFX) world().Instantiate(ExplodeFX, at, eng::quat(1, 0, 0, 0));
    if (Building) world().Destroy(Building);
    if (Sniper) world().Destroy(Sniper);
}
