#pragma once
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/player/StunType.h"

namespace eng {
class Animator;
class AudioSource;
class ImpulseSource;
class NavMeshAgent;
class ParticleSystem;
class Transform;
class TypeRegistry;
} // namespace eng
class Bonk;
class Character;
class MedikitController;
class PlayerInvincible;
class PlayerShoot;
class teleporter;
class WheelChair;

// An arena opponent presented as an online player: a wheelchair avatar on a navigation agent whose own
// position update is off, so the bot decides each frame where its body stands. It hunts the nearest other
// combatant, fetches a medkit when hurt, takes a portal when it has no path, jumps, hops on its jetpack,
// arcs across off-mesh links, and fights with a three-hit combo, a fart and three random pieces of the
// player's own equipment on randomised timers.
class FakePlayer final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    enum class State { Idle = 0, MoveToPoint = 1, FollowTarget = 2, RandomRoam = 3, SeekMedkit = 4, GoToPortal = 5 };
    enum class MovementMode { NavMesh = 0, Jump = 1, Jetpack = 2, OffMeshLink = 3 };
    static constexpr float kNever = std::numeric_limits<float>::max();   // a skill timer that never runs out
    static constexpr float kMedkitHealthShare = 0.7f;                    // below this share of 100 it seeks a medkit

    eng::Event<float, float> OnHealthChanged;   // old, new

    // decision loop
    State currentState = State::Idle;
    eng::Ref<eng::NavMeshAgent> agent;          // fetched from this object when created
    float moveSpeed = 5.f;                      // m/s
    eng::Ref<eng::Transform> target;            // a combatant being hunted or a medkit being fetched
    float attackRange = 3.f;                    // m
    float attackTimer = 0.f;                    // s
    bool TargetInAttackRange = false;
    float findTargetInterval = 2.f;             // s
    float findTargetTimer = 0.f;
    float lostPathTimer = 0.f;                  // s without a complete path
    float lostPathThreshold = 1.5f;             // s
    eng::Ref<::teleporter> currentPortal;
    float roamRadius = 10.f;                    // m
    float roamInterval = 3.f;                   // s
    float roamTimer = 0.f;

    // body
    MovementMode currentMoveMode = MovementMode::NavMesh;
    bool isGrounded = false;
    float groundCheckDistance = 0.2f;           // m below the body
    int groundLayer = -1;                       // layer bits
    float jumpHeight = 1.5f;                    // m, also the peak of a link arc
    float jumpDuration = 0.5f;                  // s, also the length of a link crossing
    float jumpTimer = 0.f;                      // s to the next random jump
    bool isJumping = false;
    float jumpTime = 0.f;
    float jetpackHeight = 4.f;                  // m
    float jetpackDuration = 1.2f;               // s
    bool isJetpacking = false;
    float jetpackTime = 0.f;
    eng::vec3 startPos{0.f};
    float jetpackFadeSpeed = 5.f;               // 1/s
    float jetpackTargetVolume = 0.f;
    float TraverseRotationSpeed = 720.f;        // deg/s
    float TraverseEndPointY = 0.9f;             // m added to a link's end
    eng::vec3 hitOffset{0.f};                   // m of knock-back still to travel
    float hitReturnSpeed = 20.f;                // 1/s
    eng::vec3 fartImpulse{0.f};                 // m of fart push still to travel
    float fartImpulseDamp = 5.f;                // 1/s
    bool IsStunned = false;
    float stunTimer = 0.f;                      // s
    eng::ObjectRef StunFX;
    bool IsTimeStopped = false;
    float savedJumpTime = 0.f, savedJetpackTime = 0.f;
    bool isFrozen = false;
    bool IsWaitingForEndGameUI = false;
    eng::Prefab JumpFX;
    eng::Ref<eng::Transform> JumpFXSpawnPos;
    eng::Ref<eng::AudioSource> JumpAS, JetpackAS;
    eng::Ref<eng::ParticleSystem> JetpackFX;
    eng::Ref<eng::Animator> animator;           // the model's state machine

    // combat
    float Health = 100.f;
    bool IsInvincible = false;
    eng::Ref<PlayerInvincible> playerInvincible;
    float attackCooldown = 1.2f;                // s
    int attackIndex = 1;
    float comboResetTime = 1.f;                 // s
    float comboTimer = 0.f;
    int damage = 10;
    eng::Ref<eng::Transform> attackPoint;
    float attackRadius = 3.f;                   // m
    bool IsAttacking = false;
    eng::Prefab ImpactFX;
    float hitPushDistance = 0.35f;              // m
    float stunDuration = 0.5f;                  // s
    float fartTimer = 0.f;                      // s
    float fartRange = 8.f;                      // m
    float fartStunTime = 1.f;                   // s
    float fartImpulseForce = 5.f;               // m
    eng::Prefab fartFX;
    eng::Ref<eng::AudioSource> FartAS, HitSFX, Attack1AS, Attack2AS, Attack3AS;
    bool IsBonking = false;                     // the bat is swinging

    // loadout
    std::vector<eng::ObjectRef> EquipmentModelList;   // the nine models, named by the pieces
    std::vector<std::string> unlockedEquipmentList;
    bool equipBaseballBat = false, equipPistol = false, equipBladedHat = false, equipBombRemoteControl = false,
         equipClock = false, equipChainsaw = false, equipBomb = false, equipMinigun = false, equipJetpack = false;
    eng::Ref<::Character> Character;
    eng::Ref<::WheelChair> WheelChair;

    // equipment: cooldowns (s, scene data) and their timers
    float BonkSkillCD = 0.f, PistolSkillCD = 0.f, BombRemoteControllerCD = 0.f, ClockSkillCD = 0.f, BombSkillCD = 0.f,
          ChainsawSkillCD = 0.f, MinigunCD = 0.f, MinigunCheckCD = 0.f;
    float bonkSkillTimer = 0.f, pistolSkillTimer = 0.f, bombRemoteControllerTimer = 0.f, clockSkillTimer = 0.f,
          bombSkillTimer = 0.f, chainsawSkillTimer = 0.f, minigunTimer = 0.f, minigunChecktimer = 0.f;
    eng::Ref<Bonk> BonkComponent;
    eng::Ref<PlayerShoot> BladedHat;
    // pistol
    eng::Prefab PistolBullet;
    eng::Ref<eng::Transform> PistolBulletSpawnPoint, PistolBulletSpawnPointRight;
    float PistolBulletRange = 1.5f;             // s a bullet lives
    int pistolNumber = 0;                       // next muzzle: 0 left, 1 right
    eng::Ref<eng::ParticleSystem> PistolFX, PistolFX1;
    eng::Ref<eng::AudioSource> PistolAS;
    // bomb remote control
    int ExplosionDamage = 100;
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> BombRemoteClickAS, BombRemoteAS;
    eng::Ref<eng::ImpulseSource> ImpulseSourceBombRemoteControl;
    // bladed hat
    eng::Prefab Hat;
    eng::Ref<eng::Transform> KunglaoHatSpawnPoint;
    float KunglaoHatMoveSpeed = 32.f;           // impulse
    float KunglaoHatRange = 4.f;                // s before it turns back
    // thrown bomb
    eng::Prefab BombPrefab;
    eng::Ref<eng::Transform> BombSpawnPoint;
    float movingDropDistance = 24.f;            // m ahead
    float travelSpeed = 3.f;                    // flight progress per second
    float arcHeight = 2.f;                      // m
    // chainsaw
    int ChainsawDamage = 10;
    eng::Ref<eng::AudioSource> ChainsawAS;
    eng::Prefab ChainsawProjectilePrefab;
    std::vector<eng::Ref<eng::Transform>> ChainsawProjectileSpawnPoints;   // only the first is used
    int ChainSawProjectileNumber = 3;
    float ChainSawProjectileShootingInterval = 0.1f;   // s
    // minigun
    eng::Prefab MinigunBullet;
    eng::Ref<eng::Transform> MinigunBulletSpawnPoint;
    float MinigunBulletMoveSpeed = 32.f;        // impulse
    float MinigunBulletRange = 3.f;             // s a bullet lives
    int BulletAmount = 30;                      // shots in a burst
    float MinigunInterval = 0.2f;               // s between shots
    int shootedBulletNumber = 0;
    float minigunIntervalTimer = 0.f;
    bool isHoldingMinigun = false;
    eng::Ref<eng::ParticleSystem> MinigunFX;
    eng::Ref<eng::AudioSource> MinigunAS, MinigunLastAS;

    // decisions
    void FindClosestTarget();
    [[nodiscard]] eng::Ref<MedikitController> FindClosestMedkit() const;
    [[nodiscard]] bool IsMedkitTargetValid() const;
    [[nodiscard]] bool HasPathToTarget(eng::vec3 position) const;
    void GoToNearestPortal();
    void Teleport();
    [[nodiscard]] eng::vec3 GetRandomPoint(eng::vec3 center, float radius) const;

    // body
    void Jump();
    void Jetpack();
    void ApplyStun(float duration, StunType stunType);
    void TimeStopStart(eng::ObjectRef caster);
    void TimeStopEnd();
    void FreezeAll();

    // damage
    void TakeDamage(float amount, eng::vec3 hitDir, bool fromPlayer);
    void TakeDamage(float amount, bool fromPlayer);
    // The attacks' entry: with the dealer's direction, or undirected when it has none.
    void TakeDamageFromDealer(float amount, eng::vec3 direction, bool fromPlayer);
    void Heal(float amount);
    [[nodiscard]] bool KillRewardPaid() const { return killRewardPaid; }

    // combat
    void NormalAttack();
    void DealDamage();
    void TurnWheelChairTrails(bool active);
    void UpdateEquipment();
    void KungLaoHatSkill();
    // The skills the bot's own loop tries; true when the skill fired.
    bool FartSkill();
    bool BonkSkill();
    bool PistolSkill();
    bool BombRemoteControlSkill();
    bool BombSkill();
    bool ChainSawSkill();
    bool MiniGunSkill();
    void DaniarExplosion(int amount);
    void MatarMotocierra();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // per-frame steps, in the loop's order
    void MedkitRule();
    void CheckGround();
    void HandleState(float dt);
    void AttackTest();
    void HandleHitPush(float dt);
    void HandleStun(float dt);
    void HandleRandomJump(float dt);
    void HandleJump(float dt);
    void HandleJetpack(float dt);
    void HandleRandomJetpack();
    void HandleJetpackSound(float dt);
    void HandleOffMeshLink();
    void HandleFartPush(float dt);
    void TickEquipment(float dt);
    void TickMinigun(float dt);

    // helpers
    [[nodiscard]] bool AgentOnMesh() const;
    void StopAgent(bool stopped);
    void HeadForTarget();
    void HeadFor(eng::vec3 destination);
    void PlaySound(const eng::Ref<eng::AudioSource>& source) const;
    void PlayState(const char* state) const;
    void StopMinigunSound();
    void Intake(float amount, bool fromPlayer);
    void AreaHit(eng::vec3 center, float radius, float amount, bool skipOwnLayer, bool withImpact);
    [[nodiscard]] eng::vec3 Position() const;
    eng::Routine CrossLink(eng::vec3 endPoint);
    eng::Routine FreezeRoutine();
    eng::Routine ChainsawDiscs();

    bool killRewardPaid = false;
    eng::Subscription timeStopStart, timeStopEnd;
};
