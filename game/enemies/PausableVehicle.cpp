/*
 * Forwards the player's clock events to a vehicle by stopping its animator and raising StopDamage
 * on MatarChoque, which then makes the hit box solid.
 */
#include "game/enemies/PausableVehicle.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "game/enemies/MatarChoque.h"
#include "game/player/PlayerController.h"

void PausableVehicle::OnStart() {
    matarChoque = GetComponent<MatarChoque>();
    animator = GetComponent<eng::Animator>();
    // Without a player the vehicle ignores the clock, though both methods can still be called
    // directly.
    if (!playerController) return;
    onStart = playerController->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
    onEnd = playerController->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
}

void PausableVehicle::TimeStopStart() {
    if (matarChoque) matarChoque->StopDamage = true;
    if (animator) animator->speed = 0.f;
}

void PausableVehicle::TimeStopEnd() {
    // Only StopDamage is cleared; a vehicle wrecked during the pause keeps its separate Exploded
    // flag.
    if (matarChoque) matarChoque->StopDamage = false;
    if (animator) animator->speed = 1.f;
}

void PausableVehicle::OnDestroy() {
    // Drops the handlers, which capture this.
    onStart = {};
    onEnd = {};
}

void PausableVehicle::Register(eng::TypeRegistry& registry) {
    registry.Add<PausableVehicle>("PausableVehicle")
        .Field("PlayerController", &PausableVehicle::playerController)
        .Method("TimeStopStart", &PausableVehicle::TimeStopStart)
        .Method("TimeStopEnd", &PausableVehicle::TimeStopEnd);
}
