/*
 * Resolves a rocket's first contact with a tagged object: the player takes damage with an effect
 * and a sound, while a shootable object just removes the rocket. Other tags leave it flying.
 */
#include "game/enemies/RocketSkript.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/DetachedSound.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kRocketDamage = 5.f;
} // namespace

void RocketSkript::OnTriggerEnter(eng::Collider& other) {
    // Set by the first contact that counts, so further contacts cannot deal damage or explode
    // twice.
    if (spent) return;
    eng::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        spent = true;
        // Only the damage needs the controller; the explosion follows for anything tagged Player.
        if (auto player = touched.GetComponent<PlayerController>())
            player->TakeDamage(kRocketDamage,
                               DamageDispatch::DirectionFrom(transform().Position(), touched.transform().Position()));
        if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
        // The source is part of the rocket destroyed just below, so the sound is played detached
        // from it.
        if (explosion) game::PlayDetached(*explosion);
        world().Destroy(Object());
    } else if (touched.CompareTag("Shootable")) {
        spent = true;
        world().Destroy(Object());
    }
}

void RocketSkript::Register(eng::TypeRegistry& registry) {
    registry.Add<RocketSkript>("RocketSkript")
        .Field("explosionEffect", &RocketSkript::explosionEffect)
        .Field("explosion", &RocketSkript::explosion);
}
