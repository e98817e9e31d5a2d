/*
 * Gives walking bosses shared movement, damage, stun, freeze and death steps, and leaves it to the
 * caller to combine them. Wake has to come first, since it takes the components, the clock
 * subscriptions and the speed that a stun later restores. Lower reports a lethal hit without
 * acting on it, and BeginDeath tells the caller whether this is the first death.
 */
#include "game/bosses/WalkerBoss.h"

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bosses/BossReport.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/SoldierBody.h"
#include "game/player/PlayerController.h"

void WalkerBoss::Wake() {
    animator = GetComponentInChildren<eng::Animator>();
    agent = GetComponent<eng::NavMeshAgent>();
    // Read before any stun can zero it; StunRoutine writes this value back at its end.
    if (agent) defaultSpeed = agent->speed;
    stuneado = false;
    hitFlash = GetComponent<HitFlash>();
    if (player) clockOwner = player->GetComponent<PlayerController>();
    if (PlayerController* p = clockOwner.Get()) {
        clockStart = p->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
        clockEnd = p->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
    }
}

void WalkerBoss::OnDestroy() {
    // Both callbacks capture this and must be gone before the component is.
    clockStart.Reset();
    clockEnd.Reset();
}

// ------------------------------------------------------------------------------------ moving

void WalkerBoss::Sense() {
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    playerInSightRange = physics.CheckSphere(self, sightRange, uint32_t(whatIsPlayer));
    playerInAttackRange = physics.CheckSphere(self, attackRange, uint32_t(whatIsPlayer));
}

// Guards the SetDestination calls, which need an enabled agent that stands on the mesh.
bool WalkerBoss::OnMesh() const { return agent && agent->Enabled() && agent->IsOnNavMesh(); }

void WalkerBoss::StandStill() {
    if (OnMesh()) agent->SetDestination(transform().Position());
}

void WalkerBoss::Chase() {
    if (player && OnMesh()) agent->SetDestination(player->Position());
}

void WalkerBoss::FaceThePlayer() {
    StandStill();
    // A player at the body's own position gives no direction, so the facing is kept.
    if (player && glm::length(player->Position() - transform().Position()) > 1e-5f) transform().LookAt(player->Position());
}

// ------------------------------------------------------------------------------------ damage

bool WalkerBoss::Lower(float damage) {
    if (hitFlash) hitFlash->HitFlashEffect();
    const float old = health;
    health -= damage;
    // Listeners get the value before and after: 30 off 100 raises (100, 70). The result can go
    // below zero, as 30 off 10 gives -20.
    if (OnHealthChanged.HasListeners()) OnHealthChanged.Raise(old, health);
    // Stays true for hits after the lethal one, so callers rely on BeginDeath to act once.
    return health <= 0.f;
}

void WalkerBoss::Bleed() {
    if (!bloodEffect) return;
    const eng::vec3 at = ImpactPos ? ImpactPos->transform().Position() : transform().Position();
    world().Instantiate(bloodEffect, at, transform().Rotation());
}

// ------------------------------------------------------------------------------------ fart stun

void WalkerBoss::StunByPedo(float FartStunTime) {
    // A fart during a stun adds its time to what is left, so 2 s left and 3 s more make 5 s.
    if (stunRoutine) {
        stunTimeLeft += FartStunTime;
    } else {
        stunTimeLeft = FartStunTime;
        stunRoutine = StartRoutine(StunRoutine());
    }
    // Reported for each fart, including those that only lengthen a stun.
    ReportProgress(AchievementType::UsingFartStunEnemies);
}

eng::Routine WalkerBoss::StunRoutine() {
    OnStunStarted();
    stuneado = true;
    if (agent) agent->speed = 0.f;
    if (animator) animator->SetBool("Stun", true);
    if (StunParticleSystem) StunParticleSystem->Play();
    while (stunTimeLeft > 0.f) {
        // The remaining time is read anew each frame, which is how an addition made by StunByPedo
        // takes effect in the running routine.
        stunTimeLeft -= world().time().deltaTime;
        co_await eng::NextFrame{};
    }
    if (animator) animator->SetBool("Stun", false);
    if (StunParticleSystem) StunParticleSystem->Stop();
    if (agent) agent->speed = defaultSpeed;
    stuneado = false;
    // Marks the stun as over; otherwise the next fart would only add time to a routine that has
    // ended.
    stunRoutine.reset();
}

// ------------------------------------------------------------------------------------ time stop

void WalkerBoss::TimeStopStart() { freeze.Begin(agent, animator); }
void WalkerBoss::TimeStopEnd() { freeze.End(agent, animator); }
void WalkerBoss::OnLateUpdate() { freeze.KeepTilt(); }

// ------------------------------------------------------------------------------------ death

bool WalkerBoss::BeginDeath() {
    // Later calls return false, so effects tied to a true result happen once even with several
    // lethal hits.
    if (isDead) return false;
    isDead = true;
    world().Destroy(Object());
    return true;
}

// Reads the body's transform, so it has to run while the object still exists.
void WalkerBoss::Explode() {
    if (explosionEffect) world().Instantiate(explosionEffect, transform().Position(), transform().Rotation());
}

void WalkerBoss::SpawnGibs() {
    SoldierBody::SpawnGibs(*this, {&brazoIzquierdo, &piernaDerecha, &torso, &hueso1, &hueso2, &ojo});
}
