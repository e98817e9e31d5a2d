#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/enemies/FartStun.h"
#include "game/enemies/SoldierBody.h"
#include "game/enemies/SoldierIntake.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
class TypeRegistry;
} // namespace eng
class HitFlash;
class PlayerController;

// The melee foot soldier: wanders round its spawn point, chases the player it can reach, kicks him with
// two alternating attacks, is stunned by the fart, freezes at once in the clock's time stop, and dies
// once however many lethal hits land in one frame.
class UltimateEnemy final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Event<> OnEnemyDeath;
    static eng::Event<> OnEnemyDeathByBombRemoteControl;

    // scene data
    eng::Ref<eng::Transform> Player;
    int WhatIsGround = 0;                      // layer bits
    int WhatIsPlayer = 0;                      // layer bits
    float Health = 100.f;
    float SightRange = 10.f;                   // m
    float AttackRange = 2.f;                   // m
    float WalkPointCheckRange = 0.f;           // m; 0: never patrols
    float StopPatrolingDistance = 2.f;         // m
    float TimeBetweenAttacks1 = 1.f;           // s
    float TimeBetweenAttacks2 = 1.f;           // s
    float Damage = 10.f;
    eng::Ref<eng::Transform> AttackCheckPoint;
    float NormalAttackRange = 3.f;             // m
    float UpperPos = 2.f;                      // m above the body
    float CheckMaxDistance = 3.f;              // m
    bool AutoPatrol = false;
    bool ScreamBeforeAttack = false;
    eng::Ref<eng::AudioSource> ScreamSFX, Attack1SFX, Attack2SFX, DieSFX;
    bool CanDropItem = false;
    eng::Prefab DropItem;
    float DropItemSpawnPosY = 1.f;             // m
    bool PlayDieAnimationOnDeath = false;
    eng::ObjectRef CarryingObject;
    eng::Prefab LeftHandPrefab, RightLegPrefab, BodyPrefab, Bone1Prefab, Bone2Prefab, EyePrefab;
    eng::Prefab ExplosionEffect, BloodEffect;
    eng::Ref<eng::ParticleSystem> StunParticleSystem;

    // taken at the first frame
    eng::Ref<eng::NavMeshAgent> Agent;
    eng::Ref<HitFlash> hitFlash;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<PlayerController> movement;

    // state
    eng::vec3 startWalkPoint{0.f};
    eng::vec3 WalkPoint{0.f};
    bool WalkPointSet = false;
    float WalkPointRange = 0.f;                // m
    float WalkPointRayCastDistance = 2.f;      // m
    float TimeBetweenAttacks = 0.f;            // s
    bool alreadyAttacked = false;
    bool IsKicking = false;
    int attackNumber = 0;
    bool PlayerInSightRange = false, PlayerInAttackRange = false, isPlayerOver = false;
    bool IsStunning = false;
    bool IsTimeStop = false;
    float defaultSpeed = 0.f;                  // m/s
    [[nodiscard]] bool IsDead() const { return isDead; }

    // damage contract
    void TakeDamage(int damage);
    void TakeDamageByBombRemoteControl(int damage);
    void TakeDamageByHit(float damage);
    void TakeDamageByChainsaw(int damage);
    void TakeDamageByHat(int damage);
    void StunByPedo(float fartStunTime);
    void DestroyByChain();

    // called by name: the kick's animation event, the attack pause, the scheduled deaths
    void DealDamage();
    void ResetAttack();
    void DestroyEnemy();
    void DestroyEnemyByHit();

    // The win response, heard from the win panel.
    void StopTargetingPlayer();
    void TimeStopStart();
    void TimeStopEnd();
    void ResetAllStates();

    // navigation
    bool TryGetYFromNavMesh(eng::vec3 inputPos, eng::vec3& navPos) const;
    [[nodiscard]] bool CanReachTarget(eng::vec3 target) const;
    [[nodiscard]] bool CanReachTargetWithoutCollider(eng::vec3 target) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;
    void Sense();
    void Decide();
    void Patrol();
    void SearchWalkPoint();
    void Chase();
    void Attack();
    void StandStill();
    bool DeathHead();
    void DeathTail();
    void SpawnGibs();
    [[nodiscard]] bool Able() const { return Health > 0.f && !IsStunning && !IsKicking; }
    [[nodiscard]] bool OnMesh() const;

    bool isDead = false;
    SoldierIntake<UltimateEnemy> intake;
    FartStun stun;
    SoldierBody body;
    eng::Subscription winning;
};
