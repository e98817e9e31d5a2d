/*
 * Stops a projectile's body and animation on the clock skill's start event and resumes them on its
 * end event. OnCreate finds the parts, Init subscribes to the player, and the saved velocities
 * carry the flight across the pause.
 */
#include "game/enemies/PausableProjectile.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"

void PausableProjectile::OnCreate() {
    rb = GetComponent<eng::Rigidbody>();
    animator = GetComponent<eng::Animator>();
}

void PausableProjectile::Init(eng::ObjectRef player) {
    eng::GameObject* object = player.Get();
    // A dead reference and an object without a controller end the same way: a warning and no
    // subscription, so the shot simply flies on.
    auto controller = object ? object->GetComponent<PlayerController>() : eng::Ref<PlayerController>{};
    if (!controller) {
        eng::Log::Warning("PausableProjectile: Init without a player controller; the shot ignores the clock");
        return;
    }
    playerController = controller;
    onStart = controller->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
    onEnd = controller->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
}

void PausableProjectile::TimeStopStart() {
    // A second start would save the already zeroed velocity: a shot at 20 m/s would be stored as 0
    // and never fly on.
    if (isTimeStopped) return;
    isTimeStopped = true;
    if (rb) {
        // Both velocities are read before they are zeroed, and the body turns kinematic last.
        savedVelocity = rb->Velocity();
        savedAngularVelocity = rb->AngularVelocity();
        rb->SetVelocity(eng::vec3(0));
        rb->SetAngularVelocity(eng::vec3(0));
        rb->isKinematic = true;
    }
    if (animator) animator->speed = 0.f;
}

void PausableProjectile::TimeStopEnd() {
    // Without a matching start, the saved values would overwrite the velocity of a shot in flight.
    if (!isTimeStopped) return;
    isTimeStopped = false;
    if (rb) {
        // The body leaves the kinematic state before it gets its velocities back.
        rb->isKinematic = false;
        rb->SetVelocity(savedVelocity);
        rb->SetAngularVelocity(savedAngularVelocity);
    }
    if (animator) animator->speed = 1.f;
}

void PausableProjectile::OnDisable() {
    // The handlers capture this, so they are dropped as soon as the shot is disabled; only another
    // Init subscribes again.
    onStart = {};
    onEnd = {};
}

void PausableProjectile::Register(eng::TypeRegistry& registry) {
    registry.Add<PausableProjectile>("PausableProjectile")
        .Field("isTimeStopped", &PausableProjectile::isTimeStopped)
        .Field("savedVelocity", &PausableProjectile::savedVelocity)
        .Method("Init", &PausableProjectile::Init)
        .Method("TimeStopStart", &PausableProjectile::TimeStopStart)
        .Method("TimeStopEnd", &PausableProjectile::TimeStopEnd);
}
