/*
 * Resolves the hero controller from obj2 on start, then acts by tag on what the missile touches:
 * the player loses health and the missile explodes, untagged things and, unless HatStopsIt says
 * otherwise, the hat just set it off, and other contacts leave it flying.
 */
#include "game/enemies/legacy/LegacyHeroMissile.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/legacy/LegacyMovement.h"

namespace {
constexpr float kDamage = 50.f;
constexpr float kStrayLifetime = 5.f;   // s
} // namespace

void LegacyHeroMissile::OnStart() {
    movement = obj2 ? FindLegacyHero(*obj2, Hero()) : eng::Ref<LegacyMovement>{};
}

void LegacyHeroMissile::OnTriggerEnter(eng::Collider& other) {
    auto& o = other.gameObject();
    if (o.CompareTag("Player")) {
        // A soldier fires it from a template, which cannot name the hero: it hurts the hero it strikes.
        if (!movement) movement = FindLegacyHero(o, Hero());
        Explode();
        if (auto* hero = movement.Get()) hero->health -= kDamage;
        else eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no ", LegacyHeroName(Hero()), " on obj2, hit without damage");
    } else if (o.CompareTag("Untagged") || (HatStopsIt() && o.CompareTag("SOMBRERO"))) {
        Explode();
    } else {
        // Gives a missile that met something else 5 more seconds, in which it can still hit.
        world().Destroy(Object(), kStrayLifetime);
    }
}

void LegacyHeroMissile::Explode() {
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
    if (auto* s = explosion.Get()) s->Play();
    world().Destroy(Object());
}
