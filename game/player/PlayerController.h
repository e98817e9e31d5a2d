#pragma once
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
class FreeLookCamera;
class Transform;
struct ControllerHit;
} // namespace eng
class PlayerInvincible;

// The hero in the wheelchair: camera-relative driving through the character controller, gravity, the
// jump with coyote time, ledge slide, knock-back, health, stun, the time-stop response, the end freeze,
// keyboard and joystick input, and the gate and timers every skill shares.
//
// The skills themselves land one by one; their entry points are here already. The slot-key entry
// points are virtual so a test can record what the keys dispatch.
class PlayerController : public eng::Component {
public:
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
    int BulletAmount = 30;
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

    // loadout
    std::vector<std::string> unlockedEquipmentList;
    bool samelockedEquipment = false;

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

    // skills: the shared gate, then the entry points input, buttons and slot keys call
    [[nodiscard]] bool SkillGateOpen(float timer) const;
    void Jump();
    void NormalAttack();
    void FartSkill();
    void ClockSkill();
    void StartHoldJetpack();
    void EndHoldJetpack();
    void StartHoldMinigun() { isHoldingMinigun = true; }
    void EndHoldMinigun() { isHoldingMinigun = false; }
    void PistolSkill();
    void BombSkill();
    void BonkSkill();
    void ChainSawSkill();
    void ThrowHat();
    void BombRemoteControlSkill();
    virtual void UsingEquipment(std::string name);
    virtual void StopUsingEquipment(std::string name);
    virtual void BombRemoteControlSkill2();
    virtual void BombRemoteControlSkill3();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnControllerHit(const eng::ControllerHit& hit) override;

private:
    void TimeStopStart(eng::ObjectRef caster);
    void TimeStopEnd();
    void ReadKeys();
    void ReadSlotKeys();
    [[nodiscard]] eng::vec2 ReadMoveInput() const;
    void Move(eng::vec2 input, float dt);
    void GravityOnly(float dt);
    [[nodiscard]] eng::vec3 LedgeSlide(bool hasInput, float dt);
    [[nodiscard]] eng::vec3 ApplyKnockBack(float dt);
    void Face(eng::vec3 direction, float dt);
    void TickTimers(float dt);
    void Damage(float damage);
    void RaiseHealthChanged(float oldHealth, float newHealth);
    void SetStunFX(bool shown);
    void SetAnimatorSpeed(float speed);
    eng::Routine TimeStopRoutine();
    eng::Routine FreezeRoutine();
    static void PlaySound(const eng::Ref<eng::AudioSource>& source);

    bool isStunned = false;
    bool isBonking = false;
    eng::Subscription timeStopStart, timeStopEnd;
};
