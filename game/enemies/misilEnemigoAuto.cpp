#include "game/enemies/misilEnemigoAuto.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/DetachedSound.h"
#include "game/player/BusMovement.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

void misilEnemigoAuto::OnStart() { impulseSource = GetComponent<eng::ImpulseSource>(); }

void misilEnemigoAuto::OnTriggerEnter(eng::Collider& other) {
    // Only the player (the bus is tagged so too) sets it off; anything else it flies through. Several
    // colliders of one bus in a single step must not hurt it more than once.
    eng::GameObject& touched = other.gameObject();
    if (spent || !touched.CompareTag("Player")) return;
    spent = true;
    if (impulseSource) impulseSource->GenerateImpulse();
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    if (explosion) game::PlayDetached(*explosion);
    if (auto bus = touched.GetComponent<BusMovement>()) bus->TakeDamage(std::trunc(Damage));
    if (auto player = touched.GetComponent<PlayerController>())
        player->TakeDamage(Damage, DamageDispatch::DirectionFrom(transform().Position(), touched.transform().Position()));
    world().Destroy(Object());
}

void misilEnemigoAuto::Register(eng::TypeRegistry& registry) {
    registry.Add<misilEnemigoAuto>("misilEnemigoAuto")
        .Field("Damage", &misilEnemigoAuto::Damage)
        .Field("explosionEffect", &misilEnemigoAuto::explosionEffect)
        .Field("explosion", &misilEnemigoAuto::explosion);
}
