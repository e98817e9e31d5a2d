/*
 * Takes a fixed 20 off the car's health when the missile touches something tagged Shootable, with
 * an explosion effect and sound. The car is looked up on obj at start, so the damage goes to that
 * car whichever Shootable object was touched.
 */
#include "game/enemies/legacy/MisilesAuto.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/bosses/AutoAtaque.h"

namespace {
constexpr float kDamage = 20.f;
constexpr float kStrayLifetime = 5.f;   // s
} // namespace

void MisilesAuto::OnStart() {
    // Cleared first, so that no earlier reference remains when obj is not set.
    autoAtaque.Reset();
    if (auto* car = obj.Get()) autoAtaque = car->GetComponent<AutoAtaque>();
}

void MisilesAuto::OnTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().CompareTag("Shootable")) {
        // Other contacts do not stop the missile; it goes after 5 s unless it hits before.
        world().Destroy(Object(), kStrayLifetime);
        return;
    }
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    if (auto* s = explosion.Get()) s->Play();
    world().Destroy(Object());
    // No health event: the older car reads its field every frame.
    if (auto* car = autoAtaque.Get()) car->health -= kDamage;
    else eng::Log::Warning("MisilesAuto on ", gameObject().Path(), ": no AutoAtaque on obj, hit without damage");
}

void MisilesAuto::Register(eng::TypeRegistry& registry) {
    registry.Add<MisilesAuto>("MisilesAuto")
        .Field("obj", &MisilesAuto::obj)
        .Field("explosionEffect", &MisilesAuto::explosionEffect)
        .Field("explosion", &MisilesAuto::explosion);
}
