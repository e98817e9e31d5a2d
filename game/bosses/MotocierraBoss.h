#pragma once
#include "engine/core/Prefab.h"
#include "game/bosses/WalkerBoss.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// Miguel, the chainsaw butcher: three chainsaw attacks in a fixed turn, each standing still for its
// whole pause and cutting at its animation event; a cut bleeds the player for 25 and no spin stops it.
// A player on his head is ignored while he wanders. He dies in gibs and leaves his chainsaw behind.
class MotocierraBoss final : public WalkerBoss {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<::PlayerController> PlayerController;   // the one the chainsaw cuts
    float UpperPos = 2.f;                          // m above the body: the head check
    float CheckMaxDistance = 3.f;                  // m
    float StopPatrolingDistance = 2.f;             // m
    float Damage = 25.f;                           // of one cut, as a whole number
    eng::Ref<eng::Transform> AttackCheckPoint;
    float NormalAttackRange = 3.f;                 // m
    eng::Ref<eng::AudioSource> Attack1SFX, Attack2SFX, Attack3SFX, StunSFX;
    eng::Prefab motocierra;                        // the chainsaw left on death

    // taken when created
    eng::Ref<::PlayerController> playerController; // whose clock it hears; without it, it senses nothing

    // state
    bool isPlayerOver = false;
    float walkPointRange = 0.f;                    // m, set every frame
    float WalkPointRayCastDistance = 7.f;          // m, set every frame
    eng::vec3 startWalkPoint{0.f}, walkPoint{0.f};
    bool walkPointSet = false;
    bool pateando = false;                         // an attack and its pause are running
    int attackNumber = 0;                          // next attack: 0, 1, 2

    // damage contract
    void TakeDamage(int damage);
    void TakeDamageByHit(float damage);
    void TakeDamageByHat(int damage);

    // the model's animation event, through the relay
    void DealDamage();

    // called by name
    void ResetAttack();
    void DestroyEnemy();
    void DestroyEnemyByHit();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnStunStarted() override;
    void SenseAll();
    void Patrol();
    void StartAttack();
    void LeaveChainsaw();
};
