#include "game/enemies/BazookaBullet.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/DetachedSound.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kPassThroughLifetime = 5.f;   // s after a contact it flies through
constexpr float kSoundLifetime = 5.f;         // s a detached explosion sound lives on
} // namespace

void BazookaBullet::DetachSound() {
    if (!explosion) return;
    eng::GameObject& sound = explosion->gameObject();
    sound.transform().SetParent(nullptr);
    sound.SetActive(true);
    explosion->SetEnabled(true);
}

void BazookaBullet::Explode() {
    exploded = true;
    if (explosion) game::PlayDetached(*explosion, kSoundLifetime);
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    world().Destroy(Object());
}

void BazookaBullet::OnTriggerEnter(eng::Collider& other) {
    // Two colliders of one player inside a single step would otherwise blow it up twice.
    if (exploded) return;
    eng::GameObject& touched = other.gameObject();
    if (touched.CompareTag("Player")) {
        const eng::vec3 from = transform().Position();
        Explode();
        if (auto player = touched.GetComponent<PlayerController>())
            player->TakeDamage(float(Damage), DamageDispatch::DirectionFrom(from, touched.transform().Position()));
    } else if (touched.CompareTag("Untagged") || touched.CompareTag("SOMBRERO")) {
        Explode();
    } else {
        DetachSound();
        if (explosion) {
            explosion->PlayDelayed(kPassThroughLifetime);
            delayedSoundAt = world().time().unscaledTime + kPassThroughLifetime;
        }
        world().Destroy(Object(), kPassThroughLifetime);   // an earlier request still wins
    }
}

void BazookaBullet::OnDestroy() {
    // A sound left behind by a pass-through plays after the rocket is gone; it goes once it has played.
    if (exploded || delayedSoundAt < 0.0 || !explosion) return;
    const float wait = float(std::max(0.0, delayedSoundAt - world().time().unscaledTime));
    const float length = explosion->clip ? explosion->clip->length : 0.f;
    world().Destroy(explosion->gameObject().Self(), wait + length);
}

void BazookaBullet::Register(eng::TypeRegistry& registry) {
    registry.Add<BazookaBullet>("BazookaBullet")
        .Field("Damage", &BazookaBullet::Damage)
        .Field("explosion", &BazookaBullet::explosion)
        .Field("explosionEffect", &BazookaBullet::explosionEffect);
}
