#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class ImpulseSource;
class ParticleSystem;
class Rigidbody;
class Transform;
class TypeRegistry;
} // namespace eng
class Character;
class PlayerInvincible;
class WheelChair;

// The bus of the two bus levels, driven in place of the wheelchair: strafes on the joystick, fires from
// two alternating muzzles on a cooldown and takes the same health calls as the player. The carried
// equipment only shows as models on the avatar.
class BusMovement final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Event<float, float> OnHealthChanged;    // old, new

    // movement
    float _speed = 3.f;                          // m/s sideways at full deflection
    eng::Ref<eng::Rigidbody> _rb;
    float horizontal = 0.f;

    // shooting
    eng::Prefab projectile;                      // carries SombreroHectorLanza
    float ShootCD = 5.f;                         // s
    float shootCDTimer = 0.f;
    eng::Ref<eng::Transform> BulletSpawnPoint1, BulletSpawnPoint2;
    eng::Ref<eng::ParticleSystem> ShootFX1, ShootFX2;
    int currentSpawnPointIndex = 0;
    eng::Ref<eng::AudioSource> disparo;
    eng::Ref<eng::ImpulseSource> ImpulseSourcePistol;
    float RecoilPistolBackwardForce = 1.f;
    float RecoilPistolUpwardForce = 0.f;
    int DamageBonus = 0;                         // the try-out offer sets 3 or 6

    static constexpr float kProjectileImpulse = 80.f;   // N s along the bus's forward
    static constexpr float kProjectileLifeTime = 3.f;   // s

    // health
    float health = 100.f;
    int MaxHp = 100;
    eng::Ref<eng::AudioSource> HitSFX, DieSFX;
    eng::Ref<PlayerInvincible> playerInvincible;

    // loadout, shown as models only
    std::vector<eng::ObjectRef> EquipmentModelList;
    std::vector<std::string> unlockedEquipmentList;
    bool LockedEquipment = false;
    std::string LockedEquipmentName;

    // the avatar parts, set by the assembly
    eng::Ref<::Character> Character;
    eng::Ref<::WheelChair> WheelChair;

    // shooting
    void ShootProjectile();
    void DispararMisil();
    [[nodiscard]] float GetShootCDTimer() const { return shootCDTimer; }

    // health
    void TakeDamage(float damage);
    void Heal(float amount);
    void UpdateMaxHp(int maxHP);
    void KillPlayer();
    void PlayDieSFX();

    // loadout
    void LoadEquipped();
    void UpdateSkillButtons();
    void UpdateEquipment();

private:
    void OnStart() override;
    void OnUpdate() override;
};
