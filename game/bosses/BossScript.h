#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class Animator;
class AudioSource;
class ImpulseSource;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
class TypeRegistry;
} // namespace eng
class HitFlash;
class Level2Controller;
class PlayerController;

// The level-2 boss: a heavy brawler that strikes the player up close and, from up to 50 m away, leaps
// onto him with the landing spot marked on the ground. Freezes at once in the clock's time stop, ignores
// a fart while in the air, and dies once however many lethal hits land in one frame, ending the level's
// mission.
class BossScript final : public eng::Component {
public:
    static eng::Event<> OnEnemyDeath;
    static eng::Event<> OnEnemyDeathByBombRemoteControl;
    static void Register(eng::TypeRegistry& registry);

    eng::Event<float, float> OnHealthChanged;    // old, new health, after every damage

    // scene data
    eng::Ref<eng::Transform> Player;
    int WhatIsGround = 0;                        // layer bits
    int WhatIsPlayer = 0;                        // layer bits
    float Health = 100.f;
    float SightRange = 60.f;                     // m
    float StopPatrolingDistance = 2.f;           // m
    float Damage = 10.f;                         // of one strike
    eng::Ref<eng::Transform> AttackCheckPoint;
    float NormalAttackRange = 3.f;               // m, the strike's hit sphere
    float UpperPos = 2.f;                        // m above the body
    float CheckMaxDistance = 3.f;                // m
    bool AutoPatrol = false;
    eng::Ref<eng::AudioSource> Attack1SFX, Attack2SFX;
    bool CanDropItem = false;
    eng::Prefab DropItem;
    float DropItemSpawnPosY = 1.f;               // m
    bool PlayDieAnimationOnDeath = false;
    eng::ObjectRef CarryingObject;
    eng::Prefab LeftHandPrefab, RightLegPrefab, BodyPrefab, Bone1Prefab, Bone2Prefab, EyePrefab;
    eng::Prefab ExplosionEffect, BloodEffect;
    eng::Ref<eng::ParticleSystem> StunParticleSystem;
    float Skill1AttackRange = 6.f;               // m: strikes inside it
    float Skill2AttackRange = 50.f;              // m: leaps inside it
    float AttackCD = 0.f;                        // s between strikes (level data)
    float JumpCD = 0.f;                          // s between leaps (level data)
    float JumpDuration = 1.2f;                   // s of the glide to the landing point
    float JumpLandRadius = 4.f;                  // m
    float JumpDamage = 35.f;
    eng::Prefab JumpRangePrefab;                 // the landing marker
    eng::Ref<eng::Transform> JumpRangeSpawnPos;  // gives the marker's height
    eng::Ref<::Level2Controller> Level2Controller;   // the level's mission, told of the death
    // Our clips carry no motion, so the model's height over the glide is drawn here.
    eng::Ref<eng::Transform> JumpModel;
    float JumpArcHeight = 0.f;                   // m at mid-glide; 0 keeps the model down

    // taken at the first frame
    eng::Ref<eng::NavMeshAgent> Agent;
    eng::Ref<HitFlash> hitFlash;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::ImpulseSource> impulseSource;
    eng::Ref<PlayerController> movement;

    // state
    eng::vec3 startWalkPoint{0.f};
    eng::vec3 WalkPoint{0.f};
    bool WalkPointSet = false;
    float WalkPointRange = 0.f;                  // m, set every frame
    float WalkPointRayCastDistance = 0.f;        // m, set every frame
    bool PlayerInSightRange = false, PlayerInAttackRange = false, PlayerInJumpRange = false, isPlayerOver = false;
    bool alreadyAttacked = false;
    bool IsAttacking = false;
    float attackCDTimer = 0.f;                   // s
    float jumpCDTimer = 0.f;                     // s
    bool isJumping = false;
    bool JumpDamagedPlayer = false;
    eng::ObjectRef jumpRange;
    bool IsStunning = false;
    float stunTimeLeft = 0.f;                    // s
    bool IsTimeStop = false;
    float defaultSpeed = 0.f;                    // m/s
    [[nodiscard]] bool IsDead() const { return isDead; }

    // damage contract
    void TakeDamage(int damage);
    void TakeDamageByBombRemoteControl(int damage);
    void TakeDamageByHit(float damage);
    void TakeDamageByChainsaw(int damage);
    void TakeDamageByHat(int damage);
    void StunByPedo(float fartStunTime);
    void DestroyByChain();

    // the model's animation events, through the relay
    void DealDamage();
    void StartJumpAttack();

    // called by name: the end of a strike and the scheduled deaths
    void ResetAttack();
    void DestroyEnemy();
    void DestroyEnemyByHit();

    void StopTargetingPlayer();   // the win response
    void TimeStopStart();
    void TimeStopEnd();
    void ResetAllStates();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;
    void Sense();
    void Decide();
    void ChaseOrStand();
    void HaltAgent();
    void Bonk();
    void JumpAttack();
    void Patrol();
    void StandStill();
    [[nodiscard]] bool CanReachTargetWithoutCollider(eng::vec3 target) const;
    [[nodiscard]] bool OnMesh() const;
    [[nodiscard]] bool Able() const { return Health > 0.f && !IsStunning && !IsAttacking; }
    void Intake(float damage, bool blood);
    eng::Routine StunRoutine();
    eng::Routine JumpRoutine();
    void LandingDamage();
    void SetModelLift(float lift);
    bool DeathHead();
    void DeathTail();
    void SpawnGibs();
    void RemoveMarker();

    bool isDead = false;
    bool remoteDeathRaised = false;
    float modelRestY = 0.f;
    std::optional<eng::RoutineId> stunRoutine;
    eng::Subscription clockStart, clockEnd, winning;
};
