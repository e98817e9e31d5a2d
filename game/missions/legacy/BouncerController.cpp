/*
 * Decides what happens when the player touches the bouncer. Without both food items he plays the
 * push animation and the visit ends there, so the player can come back later. With both he plays
 * the eating animation and sound, and the Burst routine waits, scatters the prefabs and removes
 * him.
 */
#include "game/missions/legacy/BouncerController.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/missions/legacy/LegacySceneFlow.h"
#include "game/player/PlayerController.h"

void BouncerController::Register(eng::TypeRegistry& registry) {
    using B = BouncerController;
    registry.Add<B>("BouncerController")
        .Field("PlayerController", &B::PlayerController)
        .Field("anim", &B::anim)
        .Field("torso1", &B::torso1)
        .Field("torso2", &B::torso2)
        .Field("pierna1", &B::pierna1)
        .Field("pierna2", &B::pierna2)
        .Field("brazo1", &B::brazo1)
        .Field("brazo2", &B::brazo2)
        .Field("hueso1", &B::hueso1)
        .Field("hueso2", &B::hueso2)
        .Field("ojo1", &B::ojo1)
        .Field("ojo2", &B::ojo2)
        .Field("sangre", &B::sangre)
        .Field("explosion", &B::explosion)
        .Field("sonidoExplosion", &B::sonidoExplosion)
        .Field("comer", &B::comer)
        .Field("cargadorEscena", &B::cargadorEscena);
}

void BouncerController::OnStart() {
    // An animator found on him or his children replaces the one set in the scene; if there is
    // none, the scene's stays.
    if (auto own = GetComponentInChildren<eng::Animator>()) anim = own;
}

void BouncerController::OnTriggerEnter(eng::Collider& other) {
    if (!LegacySceneFlow::IsPlayer(other)) return;
    // He asks the level's player, not whoever touched him.
    auto* player = PlayerController.Get();
    // A missing player reference counts as not having the food, so he pushes.
    if (!player || !player->HavingMayone || !player->HavingGalic) {
        Play("BouncerEmpuja");
        return;
    }
    Play("BouncerComer");
    LegacySceneFlow::Play(comer);
    StartRoutine(Burst(this));
}

// Waits 5 s of game time, so food handed over at 10 s means a burst at 15 s. Everything spawns at
// his own position and rotation, the scene loader included, so it must happen before he is
// destroyed. Prefabs left empty are skipped.
eng::Routine BouncerController::Burst(BouncerController* self) {
    co_await eng::Seconds{kBurstDelay};
    LegacySceneFlow::Play(self->sonidoExplosion);
    const eng::vec3 at = self->transform().Position();
    const eng::quat facing = self->transform().Rotation();
    for (const eng::Prefab* part : {&self->sangre, &self->explosion, &self->torso1, &self->torso2, &self->pierna1,
                                    &self->pierna2, &self->brazo1, &self->brazo2, &self->hueso1, &self->hueso2,
                                    &self->ojo1, &self->ojo2, &self->cargadorEscena})
        if (*part) self->world().Instantiate(*part, at, facing);
    self->world().Destroy(self->Object());
}

void BouncerController::Play(const char* state) const {
    if (auto* animator = anim.Get()) animator->Play(state);
}
