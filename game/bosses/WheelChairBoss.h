#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/bosses/BossFreeze.h"
#include "game/enemies/FartStun.h"

namespace eng {
class Animator;
class AudioSource;
class CharacterController;
class Collider;
class ImpulseSource;
class NavMeshAgent;
class ParticleSystem;
class TypeRegistry;
} // namespace eng
class HitFlash;
class Level21Controller;
class PlayerController;

// The rival in the wheelchair, the story's last boss. Always the same three skills in turn: a dash at
// the player (a spinning player parries it), a jump slam onto where the player stood, and a burst of
// lobbed shells fired from the shooting place farthest from the player. Stacking fart stun, freezes one
// frame after the clock starts, and dies once however many lethal hits land in one frame, completing
// the level.
class WheelChairBoss final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    enum Skill : int { Dash = 0, Jump = 1, Shoot = 2 };

    eng::Event<float, float> OnHealthChanged;    // old, new health, after every damage

    // scene data: health and references
    float health = 100.f;                        // the bar assumes 1000
    eng::Ref<eng::Transform> player;
    eng::ObjectRef obj;                          // the player's object
    eng::Ref<::Level21Controller> Level21Controller;
    int whatIsPlayer = 0, whatIsGround = 0;      // layer bits
    float sightRange = 60.f;                     // m
    float TimeBetweenAttacks = 0.f;              // s after a skill before the next
    float UpperPos = 2.f;                        // m above the body: the head check
    float CheckMaxDistance = 3.f;                // m
    float StopPatrolingDistance = 2.f;           // m
    eng::Prefab bloodEffect;
    eng::ObjectRef ImpactPos;
    eng::Prefab explosionPlasma;                 // a dash hit and every landing
    eng::Prefab ExplosionEffect, LeftHandPrefab, RightLegPrefab, BodyPrefab, Bone1Prefab, Bone2Prefab, EyePrefab;

    // scene data: dash
    float DashSkillRange = 30.f;                 // m
    float DashSkillCD = 0.f;                     // s from its start
    float TimeBeforeDash = 0.f;                  // s of wind-up
    float DashDuration = 0.35f;                  // s
    float DashSpeed = 35.f;                      // m/s
    eng::Prefab DashRangePrefab;
    eng::Ref<eng::Transform> DashRangeSpawnPos;
    float Damage = 30.f;
    eng::Ref<eng::Transform> AttackCheckPoint;
    float NormalAttackRange = 3.f;               // m, the dash's hit sphere

    // scene data: jump slam
    float JumpSkillRange = 15.f;                 // m
    float JumpSkillCD = 0.f;                     // s from the landing
    float JumpHeight = 6.f;                      // m above the player
    float JumpMoveSpeed = 20.f;                  // m/s up and down
    float TimeOnAir = 0.f;                       // s at the top
    float JumpLandRadius = 4.f;                  // m
    float JumpDamage = 35.f;
    eng::Prefab JumpRangePrefab;
    eng::Ref<eng::Transform> JumpRangeSpawnPos;  // gives the marker's height

    // scene data: shooting burst
    float ShootSkillRange = 40.f;                // m
    float ShootSkillCD = 0.f;                    // s from the last shot
    std::vector<eng::Ref<eng::Transform>> ShootingPlaces;
    float MovingToShootPlaceSpeed = 50.f;        // m/s
    int ShootBurstNumber = 0;
    float ShootInterval = 0.5f;                  // s between shots
    eng::Prefab projectile;                      // carries an ArcProjectile
    eng::Ref<eng::Transform> BulletSpawnPoint;
    eng::Ref<eng::ParticleSystem> ShootFX;

    eng::Ref<eng::AudioSource> PreAttack1SFX, Attack1SFX, PreAttack2SFX, Attack2SFX, Attack3SFX;

    // taken when created
    eng::Ref<PlayerController> playerController;
    eng::Ref<eng::CharacterController> characterController;
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::ImpulseSource> impulseSource;
    eng::Ref<HitFlash> hitFlash;
    eng::Ref<eng::Collider> bossCollider;

    // state
    int CurrentSkill = Dash;
    float attackRange = 0.f;                     // m, of the skill that comes next
    bool playerInSightRange = false, playerInAttackRange = false, isPlayerOver = false;
    float timeBetweenAttackTimer = 0.f, dashSkillTimer = 0.f, jumpSkillTimer = 0.f, shootSkillTimer = 0.f;   // s
    float walkPointRange = 0.f, WalkPointRayCastDistance = 0.f;   // m, set every frame
    eng::vec3 startWalkPoint{0.f}, walkPoint{0.f};
    bool walkPointSet = false;
    bool stuneado = false;
    bool isTimeStop = false;
    bool isDashing = false, isDashDamaging = false, DashDamagedPlayer = false;
    eng::ObjectRef dashRange;
    bool isJumping = false, JumpDamagedPlayer = false;
    eng::ObjectRef jumpRange;
    bool isShooting = false, isMovingToShootPos = false;
    bool alreadyAttacked = false;
    eng::Ref<eng::Transform> shootPos;
    eng::vec3 cachedShootDestination{0.f};
    [[nodiscard]] float StunTimeLeft() const { return stun.timeLeft; }
    [[nodiscard]] bool IsDead() const { return isDead; }

    // damage contract
    void TakeDamage(int damage);
    void TakeDamageByHit(float damage);
    void TakeDamageByHat(int damage);
    void StunByPedo(float FartStunTime);
    void DestroyByChain();

    // the skills, tried in turn by the decision loop; each refuses while it may not start
    void DashAttack();
    void JumpAttack();
    void ShootAttack();
    // The firing place farthest from the player; the earlier one on a tie.
    [[nodiscard]] eng::Ref<eng::Transform> FarthestShootingPlace() const;

    // called by name: the scheduled deaths; the player's clock
    void DestroyEnemy();
    void DestroyEnemyByHit();
    void TimeStopStart();
    void TimeStopEnd();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void Sense();
    void Face();
    void Patrol();
    void DashHitCheck();
    void FireShot(int index);
    void Intake(float damage, bool blood);
    void Die();
    void Cambiar();                              // the death sequence, once
    [[nodiscard]] bool OnMesh() const;
    eng::Routine DashRoutine(eng::vec3 endPoint);
    eng::Routine JumpRoutine();
    void LandingHit();
    eng::Routine ShootRoutine();
    eng::Routine MoveToShootPlace();

    bool isDead = false;
    FartStun stun;
    BossFreeze freeze{*this, isTimeStop};
    eng::Subscription clockStart, clockEnd;
};
