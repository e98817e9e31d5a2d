/*
 * Drives the bus: each frame turns input into sideways velocity, runs the shot cooldown down and
 * removes the bus once its health is used up. Shots pass through ShootProjectile, which checks the
 * cooldown, to DispararMisil, which fires. The health calls only change the health value through
 * HealthRules and raise OnHealthChanged; the removal is left to OnUpdate. The loadout works in two
 * steps: LoadEquipped fills the list of names, and UpdateEquipment shows the matching models.
 */
#include "game/player/BusMovement.h"
#include "game/player/EquipmentSlots.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Character.h"
#include "game/player/EquipmentModels.h"
#include "game/player/HealthRules.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/SombreroHectorLanza.h"
#include "game/player/WheelChair.h"

using eng::vec3;

void BusMovement::OnStart() {
    playerInvincible = GetComponent<PlayerInvincible>();
    shootCDTimer = ShootCD;   // the first shot waits a whole cooldown
    LoadEquipped();
    // Only hides the models; they stay hidden until UpdateEquipment is called.
    UpdateSkillButtons();
    currentSpawnPointIndex = 0;
}

void BusMovement::OnUpdate() {
    auto& input = world().GetModule<eng::Input>();
    // The joystick comes first; the keys are read only while it rests at exactly 0.
    horizontal = input.JoystickHorizontal("JoyLeft");
    // At a desk the keys steer it as they steer the wheelchair.
    if (horizontal == 0.f) horizontal = input.GetAxisRaw("Horizontal");
    // Sideways only: the level carries the bus forward.
    if (_rb) _rb->SetVelocity({horizontal * _speed, _rb->Velocity().y, 0.f});
    // Stops a little below 0 instead of at it, because ShootProjectile still refuses at exactly 0.
    // With ShootCD 5 the next shot is free on the first frame after more than 5 s have been
    // counted.
    if (shootCDTimer >= 0.f) shootCDTimer -= world().time().deltaTime;
    // Health may reach 0 through damage or KillPlayer; both end here, on the bus's next update.
    if (health <= 0.f) world().Destroy(Object());
}

// shooting

void BusMovement::ShootProjectile() {
    if (shootCDTimer >= 0.f) return;
    shootCDTimer = ShootCD;
    DispararMisil();
}

// Fires without looking at the cooldown or restarting it; that is ShootProjectile's part. Sound,
// muzzle flash, recoil and the change of muzzle all come before the template check, so they happen
// even when there is nothing to fire.
void BusMovement::DispararMisil() {
    if (disparo) disparo->Play();
    eng::Ref<eng::Transform> muzzle;
    // Index 0 fires from the first muzzle and sets 1; any other value fires from the second and
    // goes back to 0, so the two take turns.
    if (currentSpawnPointIndex == 0) {
        if (ShootFX1) ShootFX1->Play();
        muzzle = BulletSpawnPoint1;
        currentSpawnPointIndex = 1;
    } else {
        if (ShootFX2) ShootFX2->Play();
        muzzle = BulletSpawnPoint2;
        currentSpawnPointIndex = 0;
    }
    const vec3 forward = transform().Forward();
    // With the default forces of 1 back and 0 up, the camera impulse is simply the reverse of
    // forward.
    if (ImpulseSourcePistol)
        ImpulseSourcePistol->GenerateImpulse(transform().Up() * RecoilPistolUpwardForce - forward * RecoilPistolBackwardForce);
    if (!projectile) {
        eng::Log::Warning("BusMovement: no projectile template to fire");
        return;
    }
    // A muzzle that is not set falls back to the bus's own position.
    const vec3 at = muzzle ? muzzle->Position() : transform().Position();
    eng::ObjectRef shot = world().Instantiate(projectile, at, eng::quat(1.f, 0.f, 0.f, 0.f));
    if (!shot) return;
    // The shot takes the bus's layer, so layer checks see it on the bus's side.
    shot->SetLayer(gameObject().Layer());
    if (auto lance = shot->GetComponent<SombreroHectorLanza>()) {
        // Added to the damage the template brings along: a DamageBonus of 3 gives 3 more per shot.
        // The life time, in contrast, is replaced.
        lance->Damage += DamageBonus;
        lance->lifeTime = kProjectileLifeTime;
    }
    // As an impulse the push is divided by the body's mass: 80 N s gives a 2 kg body 40 m/s. A
    // heavier projectile flies slower.
    if (auto body = shot->GetComponent<eng::Rigidbody>()) body->AddForce(forward * kProjectileImpulse, eng::ForceMode::Impulse);
}

// health

void BusMovement::TakeDamage(float damage) {
    // A NaN in health would make the test for health at or below 0 false for good, and the bus
    // could no longer die.
    if (!std::isfinite(damage)) return;
    if (HitSFX) HitSFX->Play();
    // Damage goes in with its sign turned and Heal passes its amount as it is, so both share one
    // rule for changing health.
    HealthRules::Change(health, MaxHp, -damage, OnHealthChanged);
    // No invulnerability window on the bus: the flash is only a look.
    if (playerInvincible) playerInvincible->HitFlashEffect();
}

void BusMovement::Heal(float amount) {
    if (std::isfinite(amount)) HealthRules::Change(health, MaxHp, amount, OnHealthChanged);
}

void BusMovement::UpdateMaxHp(int maxHP) { HealthRules::SetMaximum(health, MaxHp, maxHP, OnHealthChanged, "BusMovement"); }

void BusMovement::KillPlayer() { HealthRules::Kill(health, OnHealthChanged); }

void BusMovement::PlayDieSFX() {
    if (!DieSFX) return;
    DieSFX->transform().SetParent(nullptr);   // the sound outlives the bus
    // Enabled before Play, so that a source left switched off in the scene can sound.
    DieSFX->SetEnabled(true);
    DieSFX->Play();
}

// loadout

void BusMovement::LoadEquipped() {
    unlockedEquipmentList = game::StoredLoadout({.locked = LockedEquipment, .lockedName = LockedEquipmentName});
}

void BusMovement::UpdateSkillButtons() { game::HideEquipmentModels(EquipmentModelList, transform()); }

void BusMovement::UpdateEquipment() {
    // Starts from all models hidden, so an item that has left the list does not stay visible.
    UpdateSkillButtons();
    // Order in the list matters because of the break: with a bat, then Jetpack, then a bomb and no
    // jetpack mount, only the bat can appear. A name without a model or a mount is just skipped
    // and the pass goes on.
    for (const auto& name : unlockedEquipmentList) {
        // A wheelchair without a jetpack mount ends the pass there, as on the player.
        if (name == "Jetpack" && (!WheelChair || !WheelChair->GetJetpackPos())) break;
        eng::GameObject* model = game::FindEquipmentModel(EquipmentModelList, name);
        auto mount = game::EquipmentMount(Character.Get(), WheelChair.Get(), name);
        if (model && mount) game::ShowEquipmentModel(*model, mount);
    }
}

void BusMovement::Register(eng::TypeRegistry& registry) {
    using B = BusMovement;
    // The bus's first frame loads the loadout the assembly's build then shows; both run before the
    // player controller (order 100), whose first frame reads what the build handed it.
    registry.Add<B>("BusMovement")
        .Order(40)
        .Field("_speed", &B::_speed)
        .Field("_rb", &B::_rb)
        .Field("horizontal", &B::horizontal)
        .Field("projectile", &B::projectile)
        .Field("ShootCD", &B::ShootCD)
        .Field("shootCDTimer", &B::shootCDTimer)
        .Field("BulletSpawnPoint1", &B::BulletSpawnPoint1)
        .Field("BulletSpawnPoint2", &B::BulletSpawnPoint2)
        .Field("ShootFX1", &B::ShootFX1)
        .Field("ShootFX2", &B::ShootFX2)
        .Field("currentSpawnPointIndex", &B::currentSpawnPointIndex)
        .Field("disparo", &B::disparo)
        .Field("ImpulseSourcePistol", &B::ImpulseSourcePistol)
        .Field("RecoilPistolBackwardForce", &B::RecoilPistolBackwardForce)
        .Field("RecoilPistolUpwardForce", &B::RecoilPistolUpwardForce)
        .Field("DamageBonus", &B::DamageBonus)
        .Field("health", &B::health)
        .Field("MaxHp", &B::MaxHp)
        .Field("HitSFX", &B::HitSFX)
        .Field("DieSFX", &B::DieSFX)
        .Field("playerInvincible", &B::playerInvincible)
        .Field("EquipmentModelList", &B::EquipmentModelList)
        .Field("unlockedEquipmentList", &B::unlockedEquipmentList)
        .Field("LockedEquipment", &B::LockedEquipment)
        .Field("LockedEquipmentName", &B::LockedEquipmentName)
        .Field("Character", &B::Character)
        .Field("WheelChair", &B::WheelChair)
        .Method("ShootProjectile", &B::ShootProjectile)
        .Method("DispararMisil", &B::DispararMisil)
        .Method("TakeDamage", &B::TakeDamage)
        .Method("Heal", &B::Heal)
        .Method("UpdateMaxHp", &B::UpdateMaxHp)
        .Method("KillPlayer", &B::KillPlayer)
        .Method("PlayDieSFX", &B::PlayDieSFX)
        .Method("LoadEquipped", &B::LoadEquipped)
        .Method("UpdateSkillButtons", &B::UpdateSkillButtons)
        .Method("UpdateEquipment", &B::UpdateEquipment);
}
