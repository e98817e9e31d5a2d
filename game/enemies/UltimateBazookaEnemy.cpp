/*
 * Drives a soldier that walks to the player, stops in range and fires rockets. Each update turns
 * two sphere checks into one of three actions: approach, attack or hold. An attack only sets off
 * the animation; Shoot makes the rocket and schedules the reset that allows the next one. Damage
 * goes through SoldierIntake, which schedules a death by name, and each death passes DeathHead, so
 * it takes effect once. A time stop halts the update and holds the body's tilt until the clock
 * runs again.
 */
#include "game/enemies/UltimateBazookaEnemy.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/AchievementManager.h"
#include "game/core/DetachedSound.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"
#include "game/enemies/PausableProjectile.h"
#include "game/enemies/SoldierFields.h"
#include "game/missions/WinPanelUI.h"
#include "game/player/PlayerController.h"

// One event for the whole class: a listener hears of each such death, whichever soldier it was.
eng::Event<> UltimateBazookaEnemy::OnEnemyDeathByBombRemoteControl;

namespace {
constexpr float kRocketImpulse = 32.f;
constexpr float kDieSoundLifetime = 5.f;   // s the detached death sound lives on
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);

void AddAchievement(AchievementType type) {
    if (AchievementManager::Instance) AchievementManager::Instance->AddProgress(type, 1);
}
} // namespace

void UltimateBazookaEnemy::OnCreate() {
    winning = WinPanelUI::OnPlayerWinning.Subscribe([this] { StopTargetingPlayer(); });
}

// The win event outlives this soldier, and its handler points at this object.
void UltimateBazookaEnemy::OnDestroy() { winning.Reset(); }

void UltimateBazookaEnemy::OnStart() {
    hitFlash = GetComponent<HitFlash>();
    startWalkPoint = transform().Position();
    rb = GetComponent<eng::Rigidbody>();
    animator = GetComponentInChildren<eng::Animator>();
    Agent = GetComponent<eng::NavMeshAgent>();
    if (Player) playerController = Player->GetComponent<PlayerController>();
    // Comes after the controller lookup, because the clock belongs to the player; a soldier
    // without one hears no time stop.
    if (playerController) body.ListenToClock(*playerController, [this] { TimeStopStart(); }, [this] { TimeStopEnd(); });
    IsStunning = false;
    // Read once, before a stun or time stop, since both are later given this value as the normal
    // speed.
    if (Agent) defaultSpeed = Agent->speed;
    else eng::Log::Warning("UltimateBazookaEnemy on ", gameObject().Path(), ": no NavMeshAgent, it will not move");
}

bool UltimateBazookaEnemy::OnMesh() const { return SoldierBody::OnMesh(Agent.Get()); }

void UltimateBazookaEnemy::OnUpdate() {
    if (IsTimeStop) {
        SoldierBody::HoldInPlace(Agent.Get(), transform());
        return;
    }
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    PlayerInSightRange = physics.CheckSphere(self, SightRange, uint32_t(WhatIsPlayer));
    PlayerInAttackRange = physics.CheckSphere(self, AttackRange, uint32_t(WhatIsPlayer));
    // Without a controller both flags drop, so the branches below that use its position are not
    // reached and the soldier holds its post.
    if (!playerController) PlayerInSightRange = PlayerInAttackRange = false;

    // Health can already be 0 here while the scheduled death is still to come; the soldier then
    // neither walks nor attacks.
    const bool able = Health > 0.f && !IsStunning;
    // With the default 10 m and 8 m, a player touched only by the larger sphere is approached, one
    // touched by both is attacked, and one touched by neither leaves the soldier where it stands.
    if (PlayerInSightRange && !PlayerInAttackRange) {
        if (able && OnMesh()) Agent->SetDestination(playerController->transform().Position());
    } else if (PlayerInSightRange && PlayerInAttackRange) {
        if (able) Attack();
    } else if (!PlayerInAttackRange) {
        if (able && OnMesh()) Agent->SetDestination(self);   // holds its post
    }
}

void UltimateBazookaEnemy::OnLateUpdate() {
    if (!IsTimeStop) return;
    // The animation may have tilted the body; only its turn about y is kept.
    const eng::vec3 euler = transform().EulerAngles();
    transform().SetEulerAngles({savedX, euler.y, savedZ});
}

void UltimateBazookaEnemy::Attack() {
    if (OnMesh()) Agent->SetDestination(transform().Position());
    const eng::vec3 target = playerController->transform().Position();
    // LookAt needs a direction, and there is none when both positions coincide.
    if (glm::length(target - transform().Position()) > 1e-5f) transform().LookAt(target);
    // Turning comes before this test, so the soldier keeps facing the player between shots.
    if (alreadyAttacked) return;
    if (animator) animator->SetTrigger("Attack");
    alreadyAttacked = true;
}

void UltimateBazookaEnemy::Shoot() {
    if (BazookaFX) BazookaFX->Play();
    if (projectile) {
        const eng::vec3 muzzle = BulletSpawnPoint ? BulletSpawnPoint->Position() : transform().Position();
        // The rocket's own rotation plays no part in its flight: the impulse below follows the
        // soldier's forward axis. A body of mass 2 would leave at 32 / 2 = 16 m/s.
        eng::ObjectRef rocket = world().Instantiate(projectile, muzzle, kUnrotated);
        if (rocket) {
            // Bound to the targeted player's clock, so the rocket hangs in his time stop.
            if (auto pausable = rocket->GetComponent<PausableProjectile>())
                pausable->Init(playerController ? playerController->Object() : eng::ObjectRef{});
            if (auto body = rocket->GetComponent<eng::Rigidbody>())
                body->AddForce(transform().Forward() * kRocketImpulse, eng::ForceMode::Impulse);
        }
    }
    if (ShootPrefab) ShootPrefab->Play();
    // The pause counts from the shot, not from the animation trigger, and is scheduled even when
    // no rocket was made.
    Invoke(&UltimateBazookaEnemy::ResetAttack, TimeBetweenAttacks);
}

void UltimateBazookaEnemy::ResetAttack() { alreadyAttacked = false; }

// ------------------------------------------------------------------------------------ damage intake

void UltimateBazookaEnemy::TakeDamage(int damage) { intake.Explosive(*this, float(damage)); }
// Goes through the intake object's own state, unlike the other hits. From 100 health, two blasts
// of 60 leave 40, then -20: the second raises the event, and a third before the body dies does
// not.
void UltimateBazookaEnemy::TakeDamageByBombRemoteControl(int damage) { intake.Remote(*this, float(damage)); }
void UltimateBazookaEnemy::TakeDamageByHit(float damage) { intake.Blow(*this, damage); }
void UltimateBazookaEnemy::TakeDamageByChainsaw(int damage) { intake.Blow(*this, float(damage)); }
void UltimateBazookaEnemy::TakeDamageByHat(int damage) { intake.Blow(*this, float(damage)); }

void UltimateBazookaEnemy::StunByPedo(float fartStunTime) {
    stun.Add(*this, fartStunTime, {Agent, animator, StunFX, defaultSpeed}, IsStunning);
}

// ------------------------------------------------------------------------------------ time stop

void UltimateBazookaEnemy::TimeStopStart() {
    // A second stop within the same frame replaces the waiting freeze, so at most one is pending.
    if (pendingFreeze) StopRoutine(*pendingFreeze);
    pendingFreeze = StartRoutine(FreezeNextFrame());
}

eng::Routine UltimateBazookaEnemy::FreezeNextFrame() {
    co_await eng::NextFrame{};
    // From here the routine counts as done, so TimeStopEnd will not try to stop it.
    pendingFreeze.reset();
    // The tilt is stored before IsTimeStop is set, because OnLateUpdate writes it back while that
    // flag is up.
    const eng::vec3 euler = transform().EulerAngles();
    savedX = euler.x;
    savedZ = euler.z;
    IsTimeStop = true;
    if (animator) animator->speed = 0.f;
    SoldierBody::Freeze(rb.Get(), Agent.Get(), transform(), true);
}

void UltimateBazookaEnemy::TimeStopEnd() {
    // A stop that ends before its freeze came must not freeze the soldier for good.
    if (pendingFreeze) StopRoutine(*pendingFreeze);
    pendingFreeze.reset();
    IsTimeStop = false;
    if (animator) {
        animator->speed = 1.f;
        animator->applyRootMotion = true;
    }
    SoldierBody::Release(Agent.Get(), defaultSpeed);
}

// Player keeps its value; the update goes by playerController alone.
void UltimateBazookaEnemy::StopTargetingPlayer() { playerController = {}; }

// ------------------------------------------------------------------------------------ death

bool UltimateBazookaEnemy::DeathHead() {
    // Lets the first death through and turns away the rest, such as a scheduled DestroyEnemy after
    // DestroyByChain.
    if (isDead) return false;
    // Ending the stop also releases the agent, so it has to come before StopForDeath.
    TimeStopEnd();
    isDead = true;
    SoldierBody::StopForDeath(Agent.Get());
    SoldierBody::Drop(*this, CanDropItem, DropItem, DropItemSpawnPosY);
    // The source is a child of the body and would go with it, so the sound is played detached.
    if (DieAS) game::PlayDetached(*DieAS, kDieSoundLifetime);
    return true;
}

void UltimateBazookaEnemy::SpawnGibs() {
    SoldierBody::SpawnGibs(*this, {&ExplosionEffect, &LeftHandPrefab, &RightLegPrefab, &BodyPrefab, &Bone1Prefab, &Bone2Prefab,
                                   &EyePrefab});
}

void UltimateBazookaEnemy::DestroyEnemy() {
    if (!DeathHead()) return;
    world().Destroy(Object());
    SpawnGibs();
    AddAchievement(AchievementType::DefeatEnemies);
}

// Blows schedule this name and explosions the other; for this soldier both end the same way.
void UltimateBazookaEnemy::DestroyEnemyByHit() { DestroyEnemy(); }

void UltimateBazookaEnemy::DestroyByChain() {
    // Leaves blood and an upper and lower part instead of the explosion and gibs, and acts at
    // once, not through a scheduled call.
    if (!DeathHead()) return;
    if (BloodEffect) world().Instantiate(BloodEffect, transform().Position(), transform().Rotation());
    if (auto upper = GetComponentInChildren<InstanciadorPartes>(true)) upper->InstantiateUpperPart();
    if (auto lower = GetComponentInChildren<InstanciaPartesAbajo>(true)) lower->InstantiateLowerPart();
    world().Destroy(Object());
    AddAchievement(AchievementType::DefeatEnemies);
}

void UltimateBazookaEnemy::Register(eng::TypeRegistry& registry) {
    using E = UltimateBazookaEnemy;
    // Shoot has to be registered, as the animation event finds it by name.
    SoldierFields(registry.Add<E>("UltimateBazookaEnemy"))
        .Field("projectile", &E::projectile)
        .Field("BulletSpawnPoint", &E::BulletSpawnPoint)
        .Field("BazookaFX", &E::BazookaFX)
        .Field("ShootPrefab", &E::ShootPrefab)
        .Field("StunFX", &E::StunFX)
        .Field("DieAS", &E::DieAS)
        .Field("playerController", &E::playerController)
        .Field("IsStunning", &E::IsStunning)
        .Field("IsTimeStop", &E::IsTimeStop)
        .Method("Shoot", &E::Shoot);
}
