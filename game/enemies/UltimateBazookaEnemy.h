#pragma once
#include <optional>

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

// The ranged foot soldier: holds its post, walks at the player it sees, fires rockets from in range.
// Freezes one frame after the clock starts; its deaths do not count for kill-count missions.
class UltimateBazookaEnemy final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Event<> OnEnemyDeathByBombRemoteControl;

    // scene data
    eng::Ref<eng::Transform> Player;
    int WhatIsGround = 0;                      // layer bits
    int WhatIsPlayer = 0;                      // layer bits
    float Health = 100.f;
    float SightRange = 10.f;                   // m
    float AttackRange = 8.f;                   // m
    float TimeBetweenAttacks = 1.f;            // s after each shot
    eng::Prefab projectile;                    // rigid body + PausableProjectile + BazookaBullet
    eng::Ref<eng::Transform> BulletSpawnPoint;
    eng::Ref<eng::ParticleSystem> BazookaFX;
    eng::Ref<eng::AudioSource> ShootPrefab;
    eng::Ref<eng::ParticleSystem> StunFX;
    eng::Ref<eng::AudioSource> DieAS;          // a child of the body
    bool CanDropItem = false;
    eng::Prefab DropItem;
    float DropItemSpawnPosY = 1.f;             // m
    eng::Prefab LeftHandPrefab, RightLegPrefab, BodyPrefab, Bone1Prefab, Bone2Prefab, EyePrefab;
    eng::Prefab ExplosionEffect, BloodEffect;
    eng::Ref<PlayerController> playerController;   // from Player, else as set on the scene object

    // taken at the first frame
    eng::Ref<eng::NavMeshAgent> Agent;
    eng::Ref<HitFlash> hitFlash;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Rigidbody> rb;

    // state
    eng::vec3 startWalkPoint{0.f};
    bool alreadyAttacked = false;
    bool PlayerInSightRange = false, PlayerInAttackRange = false;
    bool IsStunning = false;
    bool IsTimeStop = false;
    float defaultSpeed = 0.f;                  // m/s
    float savedX = 0.f, savedZ = 0.f;          // degrees of tilt held while frozen
    [[nodiscard]] bool IsDead() const { return isDead; }

    // damage contract
    void TakeDamage(int damage);
    void TakeDamageByBombRemoteControl(int damage);
    void TakeDamageByHit(float damage);
    void TakeDamageByChainsaw(int damage);
    void TakeDamageByHat(int damage);
    void StunByPedo(float fartStunTime);
    void DestroyByChain();

    // called by name: the shot's animation event, the pause, the scheduled deaths
    void Shoot();
    void ResetAttack();
    void DestroyEnemy();
    void DestroyEnemyByHit();

    // The win response, heard from the win panel.
    void StopTargetingPlayer();
    void TimeStopStart();
    void TimeStopEnd();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void Attack();
    bool DeathHead();
    void SpawnGibs();
    eng::Routine FreezeNextFrame();
    [[nodiscard]] bool OnMesh() const;

    bool isDead = false;
    SoldierIntake<UltimateBazookaEnemy> intake;
    FartStun stun;
    SoldierBody body;
    eng::Subscription winning;
    std::optional<eng::RoutineId> pendingFreeze;
};
