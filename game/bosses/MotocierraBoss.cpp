/*
 * Runs a walking boss as a per-frame choice between patrol, chase and attack. OnUpdate senses
 * first and then picks; pateando and stuneado block each of the three, and ResetAttack, invoked
 * after timeBetweenAttacks, lifts pateando and moves the attack turn on. The cut itself lands
 * apart from this, through DealDamage. The three damage methods queue DestroyEnemy once health
 * runs out, and BeginDeath decides whether a death goes ahead.
 */
#include "game/bosses/MotocierraBoss.h"

#include <array>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bosses/BossPatrol.h"
#include "game/bosses/BossReport.h"
#include "game/enemies/HitFlash.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kHeadPatrolRange = 20.f;     // m round its start, while the player stands on its head
constexpr float kHeadPatrolRay = 7.f;        // m
constexpr float kChainsawLift = 2.f;         // m above the body
constexpr std::array<const char*, 3> kTriggers{"Attack1", "Attack2", "Attack3"};
} // namespace

void MotocierraBoss::Register(eng::TypeRegistry& registry) {
    using M = MotocierraBoss;
    auto b = registry.Add<M>("MotocierraBoss");
    AddCommon(b);
    b.Field("PlayerController", &M::PlayerController)
        .Field("UpperPos", &M::UpperPos)
        .Field("CheckMaxDistance", &M::CheckMaxDistance)
        .Field("StopPatrolingDistance", &M::StopPatrolingDistance)
        .Field("Damage", &M::Damage)
        .Field("AttackCheckPoint", &M::AttackCheckPoint)
        .Field("NormalAttackRange", &M::NormalAttackRange)
        .Field("Attack1SFX", &M::Attack1SFX)
        .Field("Attack2SFX", &M::Attack2SFX)
        .Field("Attack3SFX", &M::Attack3SFX)
        .Field("StunSFX", &M::StunSFX)
        .Field("motocierra", &M::motocierra)
        .Field("pateando", &M::pateando)
        .Field("attackNumber", &M::attackNumber)
        .Method("TakeDamage", &M::TakeDamage)
        .Method("TakeDamageByHit", &M::TakeDamageByHit)
        .Method("TakeDamageByHat", &M::TakeDamageByHat)
        .Method("DealDamage", &M::DealDamage)
        .Method("ResetAttack", &M::ResetAttack)
        .Method("DestroyEnemy", &M::DestroyEnemy)
        .Method("DestroyEnemyByHit", &M::DestroyEnemyByHit);
}

void MotocierraBoss::OnCreate() {
    Wake();
    playerController = ClockOwner();
}

void MotocierraBoss::OnStart() { startWalkPoint = transform().Position(); }

// ------------------------------------------------------------------------------------ every frame

void MotocierraBoss::OnUpdate() {
    if (isTimeStop) {
        // Keeps the agent's own position on the body while time is stopped, so the two do not
        // drift apart.
        if (agent) agent->SetNextPosition(transform().Position());
        return;
    }
    SenseAll();
    const bool free = !stuneado && !pateando;
    if (!playerInSightRange && !playerInAttackRange) {
        if (free) {
            // The range is above zero only while the player is overhead, so a boss that merely
            // sees nobody stands still.
            if (walkPointRange > 0.f) Patrol();
            else StandStill();
        }
    } else if (playerInSightRange && !playerInAttackRange) {
        // Death is queued rather than immediate, so a boss without health may still get here and
        // must not chase.
        if (health > 0.f && free) Chase();
    } else if (playerInSightRange && playerInAttackRange && health > 0.f && free) {
        StartAttack();
    }
}

void MotocierraBoss::SenseAll() {
    // Must come first, because the code below overrules its two range flags. With the player
    // overhead both turn false, which sends OnUpdate into the patrol branch with a 20 m range and
    // a 7 m ray.
    Sense();
    isPlayerOver = world().GetModule<eng::PhysicsWorld>().CheckSphere(transform().Position() + eng::vec3(0.f, UpperPos, 0.f),
                                                                      CheckMaxDistance, uint32_t(whatIsPlayer));
    // Gone, the player's controller leaves it nothing to sense.
    if (!playerController) {
        playerInSightRange = playerInAttackRange = false;
        walkPointRange = WalkPointRayCastDistance = 0.f;
        return;
    }
    if (isPlayerOver) {
        playerInSightRange = playerInAttackRange = false;
        walkPointRange = kHeadPatrolRange;
        WalkPointRayCastDistance = kHeadPatrolRay;
    } else {
        walkPointRange = WalkPointRayCastDistance = 0.f;
    }
}

void MotocierraBoss::Patrol() {
    if (!walkPointSet) {
        // A search that finds nothing leaves walkPointSet false, so it is tried again on the next
        // patrol frame.
        if (auto point = boss_patrol::SearchReachable(*this, agent, startWalkPoint, walkPointRange, WalkPointRayCastDistance,
                                                      uint32_t(whatIsGround))) {
            walkPoint = *point;
            walkPointSet = true;
        }
    }
    if (walkPointSet && OnMesh()) agent->SetDestination(walkPoint);
    // The distance includes height, so StopPatrolingDistance must be larger than the gap between
    // the body's origin and the ground point, or the point never counts as reached.
    if (glm::distance(transform().Position(), walkPoint) < StopPatrolingDistance) walkPointSet = false;
}

// ------------------------------------------------------------------------------------ attacks

void MotocierraBoss::StartAttack() {
    FaceThePlayer();
    if (alreadyAttacked) return;
    pateando = true;
    // The scene can set attackNumber, so the remainder keeps the index inside the three entries: 4
    // gives 4 % 3 = 1, which is Attack2 and its sound.
    const size_t n = size_t(attackNumber) % kTriggers.size();
    if (animator) animator->SetTrigger(kTriggers[n]);
    const std::array<eng::AudioSource*, 3> sounds{Attack1SFX.Get(), Attack2SFX.Get(), Attack3SFX.Get()};
    if (sounds[n]) sounds[n]->Play();
    alreadyAttacked = true;
    Invoke(&MotocierraBoss::ResetAttack, timeBetweenAttacks);
}

// Ends the pause and passes the turn on: after 2 comes (2 + 1) % 3 = 0, the first attack again.
void MotocierraBoss::ResetAttack() {
    alreadyAttacked = false;
    pateando = false;
    attackNumber = (attackNumber + 1) % 3;
}

// Tests the reach at the moment of the call, not when the attack began, so a player who has left
// the sphere by then takes nothing. Without AttackCheckPoint the sphere sits on the body.
void MotocierraBoss::DealDamage() {
    const eng::vec3 centre = AttackCheckPoint ? AttackCheckPoint->Position() : transform().Position();
    if (!world().GetModule<eng::PhysicsWorld>().CheckSphere(centre, NormalAttackRange, uint32_t(whatIsPlayer))) return;
    ::PlayerController* victim = PlayerController.Get();
    if (!victim) return;
    victim->Sangrar();
    // The fraction is dropped, so a Damage of 25.9 lands as 25.
    victim->TakeDamage(float(int(Damage)), DamageDispatch::DirectionFrom(transform().Position(), victim->transform().Position()));
}

void MotocierraBoss::OnStunStarted() {
    if (StunSFX) StunSFX->Play();
}

// ------------------------------------------------------------------------------------ damage intake

void MotocierraBoss::TakeDamage(int damage) {
    if (Lower(float(damage))) Invoke(&MotocierraBoss::DestroyEnemy, 0.f);
}

void MotocierraBoss::TakeDamageByHit(float damage) {
    // The result is kept so that the killing hit still bleeds before death is queued.
    const bool lethal = Lower(damage);
    Bleed();
    if (lethal) Invoke(&MotocierraBoss::DestroyEnemy, 0.f);
}

void MotocierraBoss::TakeDamageByHat(int damage) {
    if (hitFlash) hitFlash->HitFlashEffect();
    // Takes health off directly instead of through Lower, so the flash and the death test are done
    // here. Exactly zero is lethal: 25 damage on 25 health kills.
    health -= float(damage);
    Bleed();
    if (health <= 0.f) Invoke(&MotocierraBoss::DestroyEnemy, 0.f);
}

// ------------------------------------------------------------------------------------ death

void MotocierraBoss::LeaveChainsaw() {
    // Only the spawn depends on the prefab; the progress is reported without one too.
    if (motocierra)
        world().Instantiate(motocierra, transform().Position() + eng::vec3(0.f, kChainsawLift, 0.f), transform().Rotation());
    ReportProgress(AchievementType::DefeatEnemies);
}

void MotocierraBoss::DestroyEnemy() {
    // Several hits can each queue a death; a refused call stops here, before it can leave a second
    // chainsaw or report progress twice.
    if (!BeginDeath()) return;
    Explode();
    SpawnGibs();
    LeaveChainsaw();
}

// The same death without the explosion and the gibs.
void MotocierraBoss::DestroyEnemyByHit() {
    if (!BeginDeath()) return;
    LeaveChainsaw();
}
