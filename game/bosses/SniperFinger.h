#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/bosses/BossFreeze.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
class TypeRegistry;
} // namespace eng
class HitFlash;
class PlayerController;

// The sniper boss: roams and closes in until first hit, then hides in smoke for 2 s and jumps to one of
// six fixed posts, from which it shoots hard-hitting bullets; every further hit sends it to another
// post. Freezes one frame after the clock starts (not while hiding); its death loads the next scene once.
class SniperFinger final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static const std::array<eng::vec3, 6> kPosts;   // post 1 to 6, world positions

    // scene data
    eng::Ref<eng::Transform> player;
    int whatIsGround = 0, whatIsPlayer = 0;          // layer bits
    float health = 100.f;
    float sightRange = 60.f, attackRange = 40.f;     // m
    float walkPointRange = 10.f;                     // m
    float timeBetweenAttacks = 2.f;                  // s
    eng::Prefab projectile;
    eng::Ref<eng::Transform> BulletSpawnPoint;
    eng::Ref<eng::AudioSource> disparo;
    eng::Ref<eng::ParticleSystem> SniperFX;
    eng::Prefab humo;
    eng::Prefab explosionEffect;
    eng::Prefab brazoIzquierdo, piernaDerecha, torso, hueso1, hueso2, ojo;

    // taken when created
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::Animator> animator;
    eng::Ref<PlayerController> playerController;
    eng::Ref<HitFlash> hitFlash;

    // state
    bool playerInSightRange = false, playerInAttackRange = false;
    eng::vec3 walkPoint{0.f};
    bool walkPointSet = false;
    bool alreadyAttacked = false;
    float randomNumber = 0.f;                        // the post, 1 to 6; 0 before the first hit
    bool isHiding = false;
    bool isTimeStop = false;

    // its only damage operation
    void TakeDamage(float damage);
    // called by name
    void DestroyEnemy();
    void DestroyEnemyByHit();
    void ResetAttack();
    void TimeStopStart();
    void TimeStopEnd();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void Patrol();
    void Attack();
    void LoadNextSceneOnce();
    eng::Routine Hide();

    bool isDead = false;
    bool sceneChangeRequested = false;
    BossFreeze freeze{*this, isTimeStop};
    eng::Subscription clockStart, clockEnd;
};
