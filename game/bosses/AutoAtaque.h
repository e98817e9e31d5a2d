#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
class ParticleSystem;
class TypeRegistry;
} // namespace eng
class HitFlash;

// The enemy car of the bus levels: drives around, closes in, and lobs bursts of mortar shells at target
// points near the player, one shell more each burst. It and its shells ignore the clock's time stop.
class AutoAtaque final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Event<float, float> OnHealthChanged;   // old, new health, after every damage

    // scene data
    eng::Ref<eng::Transform> player;
    int whatIsGround = 0, whatIsPlayer = 0;     // layer bits
    float health = 100.f;
    float sightRange = 60.f, attackRange = 30.f;   // m
    float walkPointRange = 10.f;                // m
    float timeBetweenAttacks = 3.f;             // s
    eng::Prefab projectile;                     // the mortar shell
    eng::Ref<eng::Transform> BulletSpawnPoint;
    std::vector<eng::Ref<eng::Transform>> RandomTargets;
    int ShootBurstNumber = 0;                   // shells in the next burst
    int maxBurst = 10;
    eng::Ref<eng::AudioSource> DISPARO;
    eng::Ref<eng::ParticleSystem> ShootFX;
    eng::Ref<eng::AudioSource> HitSFX;
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> ExplodeSFX;      // on a child: it outlives the car
    eng::Prefab ExplosionFX;

    // taken at the first frame
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<HitFlash> hitFlash;
    eng::Ref<eng::Animator> animator;

    // state
    bool playerInSightRange = false, playerInAttackRange = false;
    eng::vec3 walkPoint{0.f};
    bool walkPointSet = false;
    bool alreadyAttacked = false;
    [[nodiscard]] bool IsDead() const { return isDead; }

    // its only damage operation
    void TakeDamageByHit(int damage);
    // the attack animation's shot event, through the relay
    void Shoot();
    void ResetAttack();
    eng::Routine ShootBurst(int count, float delay);
    void ShootAtTarget(const eng::Transform& target);
    [[nodiscard]] eng::Ref<eng::Transform> GetNearestTarget() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void Die();

    bool isDead = false;
};
