#pragma once
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterController;
struct ControllerHit;
class FreeLookCamera;
class Transform;
class TypeRegistry;
} // namespace eng
class Bonk;
class Character;
struct DamageTarget;
class ControllerSpinMotoAnimacion;
class PlayerInvincible;
class PlayerShoot;
class WheelChair;
namespace eng {
class ImpulseSource;
class ParticleSystem;
} // namespace eng

// The hero in the wheelchair: camera-relative driving through the character controller, gravity, the
// jump with coyote time, ledge slide, knock-back, health, stun, the time-stop response, the end freeze,
// keyboard and joystick input, and the gate and timers every skill shares.
//
// The slot-key entry points are virtual so a test can record what the keys dispatch.
class PlayerController : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // heard by the HUD, the tutorial hints, enemies and hazards
    eng::Event<float, float> OnHealthChanged;   // old, new
    eng::Event<> OnJump, OnAttack, OnFart, OnUsingEquipment;
    eng::Event<> OnClockSkillStart, OnClockSkillEnd;

    // modes
    bool IsPVP = false;
    bool Tutorial = false;
    eng::ObjectRef obj;                         // the avatar model

    // health
    int MaxHp = 100;
    float Health = 100.f;

    // movement
    float movementSpeed = 5.f;                  // m/s
    float jumpForce = 2.f;                      // m/s upward
    float JumpCD = 0.f;                         // s
    float jumpTimer = 0.f;
    float GravityMultiplier = 2.f;              // times 9.81 m/s^2 while airborne
    float GroundCheckDistance = 1.5f;           // m
    float smoothRotateTime = 0.12f;             // s
    float rotateVel = 0.f;                      // deg/s, state of the turn smoothing
    float CoyoteTime = 0.15f;                   // s
    float coyoteTimer = 0.f;
    float verticalVelocity = 0.f;               // m/s
    bool isGrounded = false;

    // ledge slide
    float gravity = 20.f;                       // m/s down while sliding off
    float slippy = 10.f;                        // m/s sideways while sliding off
    float edgeRayHeight = 0.3f;                 // m above the position
    float edgeRayDistance = 0.3f;               // m
    eng::vec3 slipVelocity{0.f};

    // pushes
    eng::vec3 fartImpulseVelocity{0.f};         // m/s
    float fartImpulseForce = 10.f;              // m/s forward push of the fart
    float fartImpulseDamp = 10.f;               // 1/s
    float hitPushDistance = 0.35f;              // m, see ApplyKnockBack
    float hitReturnSpeed = 20.f;                // 1/s
    eng::vec3 hitOffset{0.f};                   // m, pending knock-back

    // status
    float stunTimer = 0.f;                      // s
    eng::ObjectRef StunFX;
    bool IsTimeStopped = false;
    eng::ObjectRef timeStopCaster;
    bool IsInvincible = false;
    bool IsWaitingForEndGameUI = false;
    bool Spinning = false;
    bool IsAttacking = false;
    [[nodiscard]] bool IsStunned() const { return isStunned; }
    void SetIsStunned(bool value) { isStunned = value; }
    [[nodiscard]] bool IsBonking() const { return isBonking; }
    void SetIsBonking(bool value) { isBonking = value; }

    // parts
    eng::Ref<eng::FreeLookCamera> Freelook;     // without it the player does not move
    eng::Ref<eng::Transform> camTransform;      // set at the first frame: the main camera
    eng::Ref<eng::CharacterController> controller;
    eng::Ref<eng::Animator> _animator;          // the avatar's animator, frozen by a time stop
    eng::Ref<PlayerInvincible> playerInvincible;
    // the assembled avatar parts, handed over by the assembly after every build
    eng::Ref<::Character> Character;
    eng::Ref<::WheelChair> WheelChair;

    // sounds and effects
    eng::Ref<eng::AudioSource> HitSFX, DieSFX, JumpAS, ClockAS;
    eng::Prefab JumpFX;
    eng::Ref<eng::Transform> JumpFXSpawnPos;
    eng::Prefab Blood;
    eng::Prefab Projectile;

    // level inventory
    bool HavingKey = false;
    bool Having100Dollars = false;
    bool HavingGalic = false;
    bool HavingMayone = false;
    float MoneyAmount = 0.f;
    float ChainSawTime = 0.f;

    // skill cooldowns (s, scene data) and their timers
    float UIACD = 0.4f, UIATimer = 0.f;
    float FartCD = 3.5f, fartTimer = 0.f;
    float BombRemoteControllerCD = 0.f, bombRemoteControllerTimer = 0.f;
    float BombRemoteControllerCD2 = 0.f, bombRemoteControllerTimer2 = 0.f;
    float BombRemoteControllerCD3 = 0.f, bombRemoteControllerTimer3 = 0.f;
    float BonkSkillCD = 0.f, bonkSkillTimer = 0.f;
    float PistolSkillCD = 0.f, pistolSkillTimer = 0.f;
    float ClockSkillCD = 0.f, clockSkillTimer = 0.f;
    float ClockSkillLast = 3.f;                 // s of stopped time
    float ChainsawSkillCD = 0.f, chainsawSkillTimer = 0.f;
    float BombSkillCD = 0.f, bombSkillTimer = 0.f;
    float MinigunCD = 0.f, minigunTimer = 0.f;
    float MinigunInterval = 0.2f, minigunIntervalTimer = 0.f;
    int BulletAmount = 30;                      // scene data only: the ammunition text counts the belt
    int shootedBulletNumber = 0;
    bool isHoldingMinigun = false;
    int NoOfAttack = 1;
    float ComboAttackTime = 1.f, comboAttackTimer = 0.f;
    float JetpackMaxFuel = 0.f, jetpackCurrentFuel = 0.f;
    float JetpackSkillCD = 0.f, jetpackSkillTimer = 0.f;
    bool isJetpackOnCoolDown = false;
    bool isHoldingJetpack = false;
    float JetpackGravityReduce = 0.3f;
    float jetpackTimeBonus = 0.f;               // s of fuel from the upgrade, added at the first frame

    // melee combo
    float UIADamage = 3.f;
    float DameBonus = 0.f;                      // set by the try-out offers
    float AttackRange = 7.f;                    // m
    eng::Ref<eng::Transform> AttackPoint;
    eng::Prefab ImpactFX;
    eng::Ref<eng::AudioSource> Attack1AS, Attack2AS, Attack3AS;
    eng::Ref<ControllerSpinMotoAnimacion> anims; // taken from obj at the first frame

    // fart
    float FartStunRange = 10.f;                 // m
    int FartStunTime = 1;                       // s of stun handed to the targets
    eng::Prefab fartEffect;
    eng::Ref<eng::AudioSource> FartAS;

    // bomb remote control
    int ExplosionDamage = 100;
    int PVPExplosionDamage = 4;
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> BombRemoteClickAS, BombRemoteAS;
    eng::Ref<eng::ImpulseSource> ImpulseSourceBombRemoteControl;
    int BombRemoteControlUpgradeValue = 0, bombRemoteControlDamageBonus = 0;

    // chainsaw
    int ChainsawDamage = 10;
    eng::Ref<eng::AudioSource> ChainsawAS;
    int ChainsawUpgradeValue = 0, chainsawDamageBonus = 0, chainsawBonusProjectileNumber = 0;
    eng::Prefab ChainsawProjectilePrefab;
    std::vector<eng::Ref<eng::Transform>> ChainsawProjectileSpawnPoints;   // only the first is used
    int ChainSawProjectileNumber = 3;
    float ChainSawProjectileShootingInterval = 0.1f;   // s

    // jetpack
    float JetpackForce = 15.f;                  // m/s^2 upward
    float JetpackMaxUpSpeed = 8.f;              // m/s
    eng::Ref<eng::ParticleSystem> JetpackFX;
    eng::Ref<eng::AudioSource> JetpackAS;
    float jetpackFadeSpeed = 6.f;               // 1/s
    float jetpackTargetVolume = 0.f;
    float JetpackUpgradeValue = 0.f;            // s of fuel per level

    // clock
    float clockTimeUpgradeValue = 0.f;          // s per level
    float clockTimeBonus = 0.f;

    // baseball bat
    eng::Ref<Bonk> BonkComponent;

    // pistol
    eng::Prefab PistolBullet;
    eng::Ref<eng::Transform> PistolBulletSpawnPoint, PistolBulletSpawnPointRight;
    int pistolNumber = 0;                       // next muzzle: 0 left, 1 right
    float RecoilPistolBackwardForce = 1.f, RecoilPistolUpwardForce = 0.1f;
    eng::Ref<eng::ParticleSystem> PistolFX, PistolFX1;
    eng::Ref<eng::AudioSource> PistolAS;
    eng::Ref<eng::ImpulseSource> ImpulseSourcePistol;

    // minigun
    eng::Prefab MinigunBullet;
    float MinigunBulletMoveSpeed = 32.f;        // impulse
    eng::Ref<eng::Transform> MinigunBulletSpawnPoint;
    float MinigunCheckCD = 0.f, minigunChecktimer = 0.f;   // s after release until a partly used belt reloads
    eng::Ref<eng::ParticleSystem> MinigunFX;
    float RecoilMinigunBackwardForce = 1.f, RecoilMinigunUpwardForce = 0.1f;
    eng::Ref<eng::AudioSource> MinigunAS, MinigunLastAS;
    eng::Ref<eng::ImpulseSource> ImpulseSourceMinigun;
    static constexpr int kMinigunBelt = 50;     // shots, whatever BulletAmount says

    // bladed hat
    eng::Prefab Hat;
    eng::Ref<eng::Transform> KunglaoHatSpawnPoint;
    float KunglaoHatMoveSpeed = 32.f;           // impulse
    float KunglaoHatRange = 4.f;                // s of flight before it turns back
    eng::Ref<PlayerShoot> BladedHat;

    // thrown bomb
    eng::Prefab BombPrefab;
    eng::Ref<eng::Transform> BombSpawnPoint;
    float dropDistance = 16.f, movingDropDistance = 24.f;   // m ahead
    float travelSpeed = 3.f;                    // flight progress per second
    float arcHeight = 2.f;                      // m

    // loadout
    std::vector<std::string> unlockedEquipmentList;
    bool LockedEquipment = false;
    std::string LockedEquipmentName;
    bool samelockedEquipment = false;
    std::vector<eng::ObjectRef> EquipmentModelList;   // one model per piece, named by the piece

    // health and status
    void TakeDamage(float damage);
    void TakeDamage(float damage, eng::vec3 hitDir);
    void Heal(float amount);
    void UpdateMaxHp(int maxHP);
    void KillPlayer();
    void ApplyStun(float duration);
    void FreezeAll();
    void PlayDieSFX();
    [[nodiscard]] bool CheckGrounded() const { return isGrounded; }
    void TurnWheelChairTrails(bool on);
    void Sangrar();
    void DevolverSombrero();

    // timers read by the cooldown overlay
    [[nodiscard]] float GetUIACD() const { return UIACD; }
    [[nodiscard]] float GetFartCD() const { return FartCD; }
    [[nodiscard]] float GetUIATimer() const { return UIATimer; }
    [[nodiscard]] float GetFartTimer() const { return fartTimer; }
    [[nodiscard]] float GetBombRemoteControlTimer() const { return bombRemoteControllerTimer; }
    [[nodiscard]] float GetBombRemoteControlTimer2() const { return bombRemoteControllerTimer2; }
    [[nodiscard]] float GetBombRemoteControlTimer3() const { return bombRemoteControllerTimer3; }
    [[nodiscard]] float GetBonkTimer() const { return bonkSkillTimer; }
    [[nodiscard]] float GetJumpTimer() const { return jumpTimer; }
    [[nodiscard]] float GetPistolTimer() const { return pistolSkillTimer; }
    [[nodiscard]] float GetClockSkillTimer() const { return clockSkillTimer; }
    [[nodiscard]] float GetChainsawSkillTimer() const { return chainsawSkillTimer; }
    [[nodiscard]] float GetBombSkillTimer() const { return bombSkillTimer; }
    [[nodiscard]] float GetMiniGunTimer() const { return minigunTimer; }
    [[nodiscard]] float GetJetpackSkillTimer() const { return jetpackSkillTimer; }
    [[nodiscard]] float GetCurrentJetpackFuel() const { return jetpackCurrentFuel; }
    [[nodiscard]] std::string GetBulletLeft() const;

    // loadout and upgrades
    void UpdateEquipment();
    void LoadEquipped();
    void UpdateSkillButtons();
    void LoadUpgrade();
    void UnlockNewEquipmentIngame(std::string equipmentName);

    // dealers of the damage contract
    void DaniarConGolpe(float damage);
    void StunearConPedo();
    void DaniarExplosion(int damage);
    void MatarMotocierra();

    // skills: the shared gate, then the entry points input, buttons and slot keys call
    [[nodiscard]] bool SkillGateOpen(float timer) const;
    void Jump();
    void NormalAttack();
    void FartSkill();
    void ClockSkill();
    void StartHoldJetpack();
    void EndHoldJetpack();
    void StartHoldMinigun() { isHoldingMinigun = true; }
    void EndHoldMinigun() {   // lets go whatever holds it
        isHoldingMinigun = false;
        minigunHolds = 0;
    }
    void PistolSkill();
    void BombSkill();
    void BonkSkill();
    void ChainSawSkill();
    void ThrowHat();
    void BombRemoteControlSkill();
    void NormalAttackDealingDamage();
    void JetpackSkill();
    void MiniGunSkill();
    void KungLaoHatSkill();
    eng::Routine ChainSawProjectileShootRoutine();
    virtual void UsingEquipment(std::string name);
    virtual void StopUsingEquipment(std::string name);
    virtual void BombRemoteControlSkill2();
    virtual void BombRemoteControlSkill3();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnControllerHit(const eng::ControllerHit& hit) override;

private:
    void TimeStopStart(eng::ObjectRef caster);
    void TimeStopEnd();
    void ReadKeys();
    void ReadSlotKeys();
    void ReleaseLetGoSlotKeys();
    void EndRunningTimeStops();
    [[nodiscard]] eng::vec2 ReadMoveInput() const;
    void Move(eng::vec2 input, float dt);
    void GravityOnly(float dt);
    [[nodiscard]] eng::vec3 LedgeSlide(bool hasInput, float dt);
    [[nodiscard]] eng::vec3 ApplyKnockBack(float dt);
    void Face(eng::vec3 direction, float dt);
    void TickTimers(float dt);
    void Damage(float damage);
    void SetStunFX(bool shown);
    void SetAnimatorSpeed(float speed);
    eng::Routine TimeStopRoutine();
    eng::Routine FreezeRoutine();
    static void PlaySound(const eng::Ref<eng::AudioSource>& source);
    void TickEquipment(float dt);
    void RemoteBlast(int damage);
    void FireProjectile(const eng::Prefab& prefab, const eng::Ref<eng::Transform>& spawn, float impulse);
    void StopMinigunSound();
    void AreaPass(eng::vec3 center, float radius, std::span<const DamageTarget> rows, float damage, bool withEffects);

    // the values before any upgrade, so a second LoadUpgrade yields the same
    struct UpgradeBase {
        int explosionDamage, chainsawDamage, chainsawProjectiles;
        float clockSkillLast;
    };
    std::optional<UpgradeBase> upgradeBase;

    bool isStunned = false;
    bool isBonking = false;
    // The minigun and the jetpack run while any input holds them: a slot key (remembered here with the
    // piece it started) or an on-screen button. Each press counts once; the last release stops the piece.
    std::array<std::string, 3> slotKeyHolds;
    int minigunHolds = 0, jetpackHolds = 0;
    int runningTimeStops = 0;                   // own clock casts whose end is still to come
    eng::Subscription timeStopStart, timeStopEnd;
};
