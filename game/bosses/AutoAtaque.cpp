/*
 * Drives the enemy car from two sphere checks a frame: it halts and attacks when the player is in
 * reach, chases him when he is merely in sight, and otherwise patrols through boss_patrol::Step.
 * An attack is a loop through the animator: OnUpdate sets the trigger and latches alreadyAttacked,
 * the shot event calls Shoot, and Shoot starts the ShootBurst routine and schedules ResetAttack,
 * which opens the latch. Damage just lowers health; OnUpdate notices a value of zero or less and
 * calls Die.
 */
#include "game/bosses/AutoAtaque.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bosses/BossPatrol.h"
#include "game/bosses/BossReport.h"
#include "game/core/DetachedSound.h"
#include "game/enemies/ArcProjectile.h"
#include "game/enemies/HitFlash.h"

namespace {
constexpr float kShellInterval = 0.2f;   // s between the shells of a burst
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

void AutoAtaque::Register(eng::TypeRegistry& registry) {
    using A = AutoAtaque;
    registry.Add<A>("AutoAtaque")
        .Field("player", &A::player)
        .Field("whatIsGround", &A::whatIsGround)
        .Field("whatIsPlayer", &A::whatIsPlayer)
        .Field("health", &A::health)
        .Field("sightRange", &A::sightRange)
        .Field("attackRange", &A::attackRange)
        .Field("walkPointRange", &A::walkPointRange)
        .Field("timeBetweenAttacks", &A::timeBetweenAttacks)
        .Field("projectile", &A::projectile)
        .Field("BulletSpawnPoint", &A::BulletSpawnPoint)
        .Field("RandomTargets", &A::RandomTargets)
        .Field("ShootBurstNumber", &A::ShootBurstNumber)
        .Field("maxBurst", &A::maxBurst)
        .Field("DISPARO", &A::DISPARO)
        .Field("ShootFX", &A::ShootFX)
        .Field("HitSFX", &A::HitSFX)
        .Field("explosionEffect", &A::explosionEffect)
        .Field("ExplodeSFX", &A::ExplodeSFX)
        .Field("ExplosionFX", &A::ExplosionFX)
        .Field("alreadyAttacked", &A::alreadyAttacked)
        .Method("TakeDamageByHit", &A::TakeDamageByHit)
        .Method("Shoot", &A::Shoot)
        .Method("ResetAttack", &A::ResetAttack);
}

void AutoAtaque::OnStart() {
    agent = GetComponent<eng::NavMeshAgent>();
    hitFlash = GetComponent<HitFlash>();
    animator = GetComponentInChildren<eng::Animator>();
}

void AutoAtaque::OnUpdate() {
    if (isDead) return;
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    playerInSightRange = physics.CheckSphere(self, sightRange, uint32_t(whatIsPlayer));
    playerInAttackRange = physics.CheckSphere(self, attackRange, uint32_t(whatIsPlayer));
    // Destinations are set on an enabled agent that stands on the mesh; off it, the car still
    // turns and attacks.
    const bool onMesh = agent && agent->Enabled() && agent->IsOnNavMesh();

    if (playerInSightRange && playerInAttackRange) {
        // Its own position as destination ends the chase, so it stands still while it fires.
        if (onMesh) agent->SetDestination(self);
        if (!alreadyAttacked) {
            if (animator) animator->SetTrigger("Attack");
            // Latched here and not in Shoot, or the trigger would be set again each frame until
            // the animation reaches its shot event.
            alreadyAttacked = true;
        }
    } else if (playerInSightRange) {
        if (player && onMesh) agent->SetDestination(player->Position());
    } else if (!playerInAttackRange) {
        boss_patrol::Step(*this, agent, walkPoint, walkPointSet, walkPointRange, uint32_t(whatIsGround));
    }

    if (health <= 0.f) {
        Die();
        return;
    }
    if (player) {
        eng::vec3 toPlayer = player->Position() - self;
        // Dropping the height difference keeps the car level: it turns about the vertical axis
        // alone, even when the player stands above it.
        toPlayer.y = 0.f;
        if (glm::length(toPlayer) > 1e-5f) transform().SetRotation(eng::math::LookRotation(glm::normalize(toPlayer)));
    }
}

// ------------------------------------------------------------------------------------ bursts

void AutoAtaque::Shoot() {
    if (DISPARO) DISPARO->Play();
    StartRoutine(ShootBurst(ShootBurstNumber, kShellInterval));
    ShootBurstNumber = std::min(ShootBurstNumber + 1, maxBurst);
    Invoke(&AutoAtaque::ResetAttack, timeBetweenAttacks);
}

void AutoAtaque::ResetAttack() { alreadyAttacked = false; }

eng::Routine AutoAtaque::ShootBurst(int count, float delay) {
    const eng::Ref<eng::Transform> nearest = GetNearestTarget();
    if (!nearest) co_return;
    ShootAtTarget(*nearest);
    co_await eng::Seconds{delay};
    std::vector<eng::Ref<eng::Transform>> others;
    for (const auto& t : RandomTargets)
        if (t && t != nearest) others.push_back(t);
    eng::Random::Shuffle(others);
    const size_t more = std::min(size_t(std::max(count - 1, 0)), others.size());
    for (size_t i = 0; i < more; ++i) {
        if (others[i]) ShootAtTarget(*others[i]);   // a target removed meanwhile is skipped
        co_await eng::Seconds{delay};
    }
}

// Nearest to the player, not to the car. Without a player each distance is 0, so the first point
// that exists is chosen; the result is empty if there is none.
eng::Ref<eng::Transform> AutoAtaque::GetNearestTarget() const {
    eng::Ref<eng::Transform> best;
    float bestDistance = 0.f;
    for (const auto& t : RandomTargets) {
        if (!t) continue;
        const float d = player ? glm::length(t->Position() - player->Position()) : 0.f;
        if (!best || d < bestDistance) {   // ties keep the earlier point
            best = t;
            bestDistance = d;
        }
    }
    return best;
}

void AutoAtaque::ShootAtTarget(const eng::Transform& target) {
    if (ShootFX) ShootFX->Play();
    if (!projectile) return;
    const eng::vec3 muzzle = BulletSpawnPoint ? BulletSpawnPoint->Position() : transform().Position();
    eng::ObjectRef shell = world().Instantiate(projectile, muzzle, kUnrotated);
    if (!shell) return;
    if (auto arc = shell->GetComponent<ArcProjectile>()) arc->Launch(target.Position());
}

// ------------------------------------------------------------------------------------ damage and death

void AutoAtaque::TakeDamageByHit(int damage) {
    if (HitSFX) game::PlayCopyOf(*HitSFX, transform().Position());
    const float old = health;
    health -= float(damage);
    if (OnHealthChanged.HasListeners()) OnHealthChanged.Raise(old, health);
    if (hitFlash) hitFlash->HitFlashEffect();
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
}

void AutoAtaque::Die() {
    if (isDead) return;
    // Set before the rest so that neither a second Die nor a later OnUpdate can repeat the
    // explosion and the progress report.
    isDead = true;
    if (ExplodeSFX) game::PlayDetached(*ExplodeSFX);
    if (ExplosionFX) world().Instantiate(ExplosionFX, transform().Position(), kUnrotated);
    world().Destroy(Object());
    ReportProgress(AchievementType::DefeatEnemies);
}
