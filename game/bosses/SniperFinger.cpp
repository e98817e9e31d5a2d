/*
 * Drives a ranged boss that patrols, closes in or shoots according to two sphere checks per frame,
 * and holds fixed posts once it has been hit. TakeDamage starts Hide, which writes randomNumber
 * when it ends; OnUpdate reads that as the post and puts the body there. Hiding outranks the time
 * stop: while isHiding is set, a freeze neither begins nor holds back OnUpdate. Both OnUpdate and
 * DestroyEnemy may ask for the next scene, and sceneChangeRequested lets only the first request
 * through.
 */
#include "game/bosses/SniperFinger.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/bosses/BossPatrol.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/PausableProjectile.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kHideTime = 2.f;            // s in the smoke after a hit
constexpr float kShotImpulse = 180.f;       // along the body's forward
constexpr float kShotLift = 1.f;            // along the body's up
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

const std::array<eng::vec3, 6> SniperFinger::kPosts{{
    {-356.9f, 5.2f, 342.8f},
    {-356.9f, 5.2f, 181.8f},
    {-356.9f, 5.2f, -67.6f},
    {-62.8f, 5.2f, -67.6f},
    {-62.8f, 5.2f, 199.7f},
    {-62.8f, 5.2f, 519.46f},
}};

void SniperFinger::Register(eng::TypeRegistry& registry) {
    using S = SniperFinger;
    registry.Add<S>("SniperFinger")
        .Field("player", &S::player)
        .Field("whatIsGround", &S::whatIsGround)
        .Field("whatIsPlayer", &S::whatIsPlayer)
        .Field("health", &S::health)
        .Field("sightRange", &S::sightRange)
        .Field("attackRange", &S::attackRange)
        .Field("walkPointRange", &S::walkPointRange)
        .Field("timeBetweenAttacks", &S::timeBetweenAttacks)
        .Field("projectile", &S::projectile)
        .Field("BulletSpawnPoint", &S::BulletSpawnPoint)
        .Field("disparo", &S::disparo)
        .Field("SniperFX", &S::SniperFX)
        .Field("humo", &S::humo)
        .Field("explosionEffect", &S::explosionEffect)
        .Field("brazoIzquierdo", &S::brazoIzquierdo)
        .Field("piernaDerecha", &S::piernaDerecha)
        .Field("torso", &S::torso)
        .Field("hueso1", &S::hueso1)
        .Field("hueso2", &S::hueso2)
        .Field("ojo", &S::ojo)
        .Field("randomNumber", &S::randomNumber)
        .Field("isHiding", &S::isHiding)
        .Field("isTimeStop", &S::isTimeStop)
        .Method("TakeDamage", &S::TakeDamage)
        .Method("DestroyEnemy", &S::DestroyEnemy)
        .Method("DestroyEnemyByHit", &S::DestroyEnemyByHit)
        .Method("ResetAttack", &S::ResetAttack)
        .Method("TimeStopStart", &S::TimeStopStart)
        .Method("TimeStopEnd", &S::TimeStopEnd);
}

void SniperFinger::OnCreate() {
    animator = GetComponentInChildren<eng::Animator>();
    agent = GetComponent<eng::NavMeshAgent>();
    hitFlash = GetComponent<HitFlash>();
    // Overrides the registered scene value, so the boss starts without a post whatever the scene
    // holds.
    randomNumber = 0.f;
    if (player) playerController = player->GetComponent<PlayerController>();
    if (playerController) {
        // Both callbacks hold a bare this, so the subscriptions must not outlive the component;
        // OnDestroy resets them.
        clockStart = playerController->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
        clockEnd = playerController->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
    }
}

void SniperFinger::OnDestroy() {
    clockStart.Reset();
    clockEnd.Reset();
}

void SniperFinger::OnUpdate() {
    // While frozen nothing below runs: no sensing, no shot, no move to a post and no health check.
    if (isTimeStop && !isHiding) {
        if (agent) agent->SetNextPosition(transform().Position());
        return;
    }
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    playerInSightRange = physics.CheckSphere(self, sightRange, uint32_t(whatIsPlayer));
    playerInAttackRange = physics.CheckSphere(self, attackRange, uint32_t(whatIsPlayer));
    const bool onMesh = agent && agent->Enabled() && agent->IsOnNavMesh();

    // With attackRange larger than sightRange the player can be in attack range only; then none of
    // the three branches runs.
    if (playerInSightRange && !playerInAttackRange) {
        if (player && onMesh) agent->SetDestination(player->Position());
    } else if (playerInSightRange && playerInAttackRange) {
        Attack();
    } else if (!playerInAttackRange) {
        Patrol();
    }

    // From the first hit on it no longer leaves its post.
    const int post = int(randomNumber);
    // Posts count from 1 and the array from 0, so a randomNumber of 3 gives kPosts[2]; 0 leaves
    // the body to the agent. It comes after the branches and repeats each frame, so it overrides
    // whatever movement they asked for.
    if (post >= 1 && post <= 6) transform().SetPosition(kPosts[size_t(post - 1)]);
    // Also catches health that reaches zero by some way other than TakeDamage.
    if (health <= 0.f) LoadNextSceneOnce();
}

void SniperFinger::OnLateUpdate() {
    if (!isHiding) freeze.KeepTilt();
}

void SniperFinger::Patrol() {
    boss_patrol::Step(*this, agent, walkPoint, walkPointSet, walkPointRange, uint32_t(whatIsGround));
}

void SniperFinger::Attack() {
    // Its own position as the destination keeps the agent from walking on while it shoots.
    if (agent && agent->Enabled() && agent->IsOnNavMesh()) agent->SetDestination(transform().Position());
    // A player at almost the same point gives no direction to look in, so the old facing stays.
    if (player && glm::length(player->Position() - transform().Position()) > 1e-5f) transform().LookAt(player->Position());
    // Only the shot waits for ResetAttack; the turn towards the player above goes on during the
    // pause.
    if (alreadyAttacked) return;
    if (animator) animator->SetTrigger("Shoot");
    if (projectile) {
        const eng::vec3 muzzle = BulletSpawnPoint ? BulletSpawnPoint->Position() : transform().Position();
        if (eng::ObjectRef bullet = world().Instantiate(projectile, muzzle, kUnrotated)) {
            if (auto pausable = bullet->GetComponent<PausableProjectile>())
                pausable->Init(playerController ? playerController->Object() : eng::ObjectRef{});
            if (auto body = bullet->GetComponent<eng::Rigidbody>()) {
                // Both impulses follow the body's axes and not the muzzle's, so the LookAt above
                // sets the aim. 1 up against 180 forward raises the shot by about 0.3 degrees.
                body->AddForce(transform().Forward() * kShotImpulse, eng::ForceMode::Impulse);
                body->AddForce(transform().Up() * kShotLift, eng::ForceMode::Impulse);
            }
        }
    }
    if (disparo) disparo->Play();
    alreadyAttacked = true;
    if (SniperFX) SniperFX->Play();
    Invoke(&SniperFinger::ResetAttack, timeBetweenAttacks);
}

void SniperFinger::ResetAttack() { alreadyAttacked = false; }

// ------------------------------------------------------------------------------------ hits

void SniperFinger::TakeDamage(float damage) {
    // Has to happen before Hide starts, because TimeStopEnd does nothing once isHiding is true.
    if (isTimeStop) TimeStopEnd();   // a hit wakes it from the clock
    health -= damage;
    if (animator) animator->Play("SniperFingerHumo");
    if (hitFlash) hitFlash->HitFlashEffect();
    if (humo) world().Instantiate(humo, transform().Position(), transform().Rotation());
    StartRoutine(Hide());
    if (health <= 0.f) Invoke(&SniperFinger::DestroyEnemy, 0.f);
}

// Every hit has its own: the last one to end picks the post.
eng::Routine SniperFinger::Hide() {
    // Hits at 0 s and 1 s end their waits at 2 s and 3 s: a post is drawn both times, and the one
    // drawn at 3 s stays.
    isHiding = true;
    co_await eng::Seconds{kHideTime};
    isHiding = false;
    // The draw does not look at the current post, so the same one can come up again.
    randomNumber = float(eng::Random::Range(1, 7));
}

// ------------------------------------------------------------------------------------ death

void SniperFinger::LoadNextSceneOnce() {
    if (sceneChangeRequested) return;
    // Set before the scene changer is looked up, so without one the warning is logged once,
    // although OnUpdate asks again each frame at zero health.
    sceneChangeRequested = true;
    if (ChangeSceneManager::Instance) ChangeSceneManager::Instance->LoadNextScene();
    else eng::Log::Warning("SniperFinger on ", gameObject().Path(), ": no scene changer, the level stays");
}

void SniperFinger::DestroyEnemy() {
    // Each hit at or below zero health queues another call; this keeps the gibs and the explosion
    // to one set.
    if (isDead) return;
    isDead = true;
    LoadNextSceneOnce();
    // The position and rotation are read after this call, which relies on Destroy leaving the
    // object usable until the method ends.
    world().Destroy(Object());
    const eng::vec3 at = transform().Position();
    const eng::quat rotation = transform().Rotation();
    if (explosionEffect) world().Instantiate(explosionEffect, at, rotation);
    // The pieces share one position and rotation, and an unset prefab is skipped, so a scene may
    // leave out some of them.
    for (const eng::Prefab* gib : {&brazoIzquierdo, &piernaDerecha, &torso, &hueso1, &hueso2, &ojo})
        if (*gib) world().Instantiate(*gib, at, rotation);
}

void SniperFinger::DestroyEnemyByHit() { DestroyEnemy(); }

// ------------------------------------------------------------------------------------ time stop

void SniperFinger::TimeStopStart() {
    if (isHiding) return;
    freeze.Begin(agent, animator, [this] { return isHiding; });   // hit in the frame between: the smoke wins
}

void SniperFinger::TimeStopEnd() {
    if (!isHiding) freeze.End(agent, animator);
}
