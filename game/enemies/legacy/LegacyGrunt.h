#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"

namespace eng {
class Animator;
class AudioSource;
class NavMeshAgent;
} // namespace eng

// What the older foot soldiers share: two sensing spheres, patrol, chase, one attack per pause, damage
// straight off health with the death scheduled on every lethal hit (no guard), and fixed-time fart stuns
// that never stack. The variants change the attack, the deaths, the patrol and the animation names.
class LegacyGrunt : public eng::Component {
public:
    // The scene fields and the operations every older soldier registers, under these names.
    template <class T> static eng::TypeBuilder<T> Shared(eng::TypeBuilder<T> b) {
        b.Field("player", &T::player)
        .Field("whatIsGround", &T::whatIsGround)
        .Field("whatIsPlayer", &T::whatIsPlayer)
        .Field("health", &T::health)
        .Field("sightRange", &T::sightRange)
        .Field("attackRange", &T::attackRange)
        .Field("walkPointRange", &T::walkPointRange)
        .Field("timeBetweenAttacks", &T::timeBetweenAttacks)
        .Field("brazoIzquierdo", &T::brazoIzquierdo)
        .Field("piernaDerecha", &T::piernaDerecha)
        .Field("torso", &T::torso)
        .Field("hueso1", &T::hueso1)
        .Field("hueso2", &T::hueso2)
        .Field("ojo", &T::ojo)
        .Field("explosionEffect", &T::explosionEffect)
        .Field("bloodEffect", &T::bloodEffect)
        .Field("walkPoint", &T::walkPoint)
        .Field("walkPointSet", &T::walkPointSet)
        .Field("alreadyAttacked", &T::alreadyAttacked)
        .Field("pateando", &T::pateando)
        .Field("stuneado", &T::stuneado)
        .Method("TakeDamage", &T::TakeDamage)
        .Method("TakeDamageByHit", &T::TakeDamageByHit)
        .Method("StunByPedo", &T::StunByPedo)
        .Method("changeTime", &T::changeTime)
        .Method("ResetAttack", &T::ResetAttack)
        .Method("DestroyEnemy", &T::DestroyEnemy)
        .Method("DestroyEnemyByHit", &T::DestroyEnemyByHit);
        return b;
    }

    // scene data
    eng::Ref<eng::Transform> player;
    int whatIsGround = 0;              // layer bit set of the walkable ground
    int whatIsPlayer = 0;              // layer bit set searched for the player
    float health = 0.f;
    float sightRange = 0.f;            // m
    float attackRange = 0.f;           // m
    float walkPointRange = 0.f;        // m of patrol offset on each axis
    float timeBetweenAttacks = 0.f;    // s
    eng::Prefab brazoIzquierdo, piernaDerecha, torso, hueso1, hueso2, ojo;   // gibs, created in this order
    eng::Prefab explosionEffect, bloodEffect;

    // state
    eng::vec3 walkPoint{0.f};
    bool walkPointSet = false;
    bool playerInSightRange = false;
    bool playerInAttackRange = false;
    bool alreadyAttacked = false;
    bool pateando = false;             // kicking
    bool stuneado = false;             // stunned

    // operations the older and newer attacks call by name
    void TakeDamage(int damage);
    virtual void ResetAttack();
    virtual void DestroyEnemy();
    virtual void DestroyEnemyByHit();
    // The fixed-time fart stun of the older soldiers; every call runs its own routine.
    void changeTime();

protected:
    void OnCreate() override;
    void OnUpdate() override;

    void LoseHealth(float damage);
    void LoseHealthByHit(float damage);
    void StartStun(float seconds);

    // what the variants change
    virtual void Strike() = 0;                           // the attack itself, once per pause
    [[nodiscard]] virtual float StunEndSpeed() const = 0;
    [[nodiscard]] virtual float StunSeconds() const { return 3.f; }
    [[nodiscard]] virtual float HitDeathDelay() const { return 1.f; }   // s before a hit-dead body goes
    [[nodiscard]] virtual bool SensesAttackRange() const { return true; }
    [[nodiscard]] virtual bool AttackNeedsHealth() const { return true; }
    virtual void Patrol();
    virtual void Animate();
    virtual void DropOnDeath() {}
    [[nodiscard]] virtual bool StunAnimationNeedsSight() const { return true; }
    [[nodiscard]] virtual const char* WalkState() const { return "CaminarNPC"; }
    [[nodiscard]] virtual const char* StunState() const { return "pedoAnimacion"; }
    [[nodiscard]] virtual const char* DeathState() const { return "Muerte"; }   // nullptr: none

    // helpers for the variants
    void Spawn(const eng::Prefab& prefab) const;        // at the body's position and rotation; none when unset
    void SpawnGibs(bool withExplosion) const;
    void PlayState(std::string_view state) const;
    void SetAgentSpeed(float speed) const;
    void SetDestination(eng::vec3 target) const;
    [[nodiscard]] bool GroundBelow(eng::vec3 point, eng::vec3 down, float distance) const;
    // Both halves through the body's half spawners (the first of each in its children).
    void SpawnHalves() const;
    static void Play(const eng::Ref<eng::AudioSource>& source);
    [[nodiscard]] eng::Transform* Target(const char* purpose);   // the player, or nullptr with one log line

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::NavMeshAgent> agent;

private:
    void Attack();
    void Chase();
    eng::Routine StunRoutine(float seconds);
    bool warnedNoPlayer_ = false;
};
