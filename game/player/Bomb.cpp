/*
 * Turns one contact into one blast. OnStart settles the damage figure, OnTriggerEnter decides
 * which contacts count, and Explode plays sound, effect and camera shake once before handing over
 * to DaniarExplosion, which deals the damage and removes the bomb. The bomb's layer stands for its
 * side throughout: it filters contacts, spares colliders on the same layer and sets fromPlayer.
 */
#include "game/player/Bomb.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/DamageTargets.h"
#include "game/player/EquipmentUpgrade.h"

void Bomb::OnStart() {
    // The bonus is added to the damage the bomb already carries. With UpgradeValue 5 and a
    // multiplier of 3 the bonus is 15, so 25 becomes 40.
    if (auto level = EquipmentUpgrade::Multiplier("Bomb")) {
        DamageBonus = UpgradeValue * *level;
        ExplosionDamage += DamageBonus;
    }
    // Comes last because it replaces the sum: a PvP bomb ignores the upgrade. isPvp must therefore
    // be set through Init before this runs.
    if (isPvp) ExplosionDamage = PvpExplosionDamage;
}

void Bomb::OnTriggerEnter(eng::Collider& other) {
    const int layer = other.gameObject().Layer();
    if (layer == gameObject().Layer()) return;
    const std::string& name = eng::Layers::LayerToName(layer);
    // Boxes and enemy parts on these layers do not set the bomb off; it carries on until it
    // touches something else.
    if (name == "InteractableBox" || name == "EnemyPart") return;
    Explode();
}

void Bomb::Explode() {
    // Several contacts can arrive in one step, and the bomb is only gone at the end of the frame.
    if (exploded) return;
    exploded = true;
    const eng::vec3 at = transform().Position();
    if (BombSFX) {
        eng::ObjectRef sound = world().Instantiate(BombSFX, at, eng::quat(1, 0, 0, 0));
        if (sound) {
            auto source = sound->GetComponent<eng::AudioSource>();
            if (source) source->Play();
            // The copy outlives the bomb only as long as it sounds.
            world().Destroy(sound, source && source->clip ? source->clip->length : 0.f);
        }
    }
    if (explosionEffect) world().Instantiate(explosionEffect, at, transform().Rotation());
    if (ImpulseSource) ImpulseSource->GenerateImpulse();
    DaniarExplosion(ExplosionDamage);
}

void Bomb::DaniarExplosion(int damage) {
    const int ownLayer = gameObject().Layer();
    const eng::vec3 center = transform().Position();
    DamageArgs args;
    args.amount = float(damage);
    args.fromPlayer = eng::Layers::LayerToName(ownLayer) == "Team1";
    for (auto& collider : DamageDispatch::Overlap(world(), center, kBlastRadius)) {
        // Also keeps the bomb's own collider out of its blast.
        if (!collider || collider->gameObject().Layer() == ownLayer) continue;
        args.direction = DamageDispatch::DirectionFrom(center, collider->transform().Position());
        for (const DamageTarget& row : damage_targets::ThrownBomb) DamageDispatch::Apply(collider->gameObject(), row, args);
    }
    world().Destroy(Object());
}

void Bomb::Register(eng::TypeRegistry& registry) {
    registry.Add<Bomb>("Bomb")
        .Field("ImpulseSource", &Bomb::ImpulseSource)
        .Field("ExplosionDamage", &Bomb::ExplosionDamage)
        .Field("PvpExplosionDamage", &Bomb::PvpExplosionDamage)
        .Field("explosionEffect", &Bomb::explosionEffect)
        .Field("UpgradeValue", &Bomb::UpgradeValue)
        .Field("DamageBonus", &Bomb::DamageBonus)
        .Field("BombSFX", &Bomb::BombSFX)
        .Field("isPvp", &Bomb::isPvp)
        .Method("Init", &Bomb::Init)
        .Method("Explode", &Bomb::Explode)
        .Method("DaniarExplosion", &Bomb::DaniarExplosion);
}
