/*
 * Splits a punch in time: StartPunch begins the wind-down and the pause, and DealDamage later
 * tests whether the player is still within reach. Losses of health pass through Lose, and deaths
 * through Fall or directly into StartDeath, which lets one sequence run. The wind-down and the
 * stun share the agent's speed, each setting it to zero and then to kRecoveredSpeed.
 */
#include "game/bosses/SusBrawler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/PlayerController.h"

void SusBrawler::Chase() {
    if (player && OnMesh()) agent->SetDestination(player->Position());
}

// ------------------------------------------------------------------------------------ punch

void SusBrawler::StartPunch() {
    StandHere();
    LookAtPlayer();
    if (alreadyAttacked) return;
    pateando = true;
    PlayState("SusPega");
    StartRoutine(WindDown());
    alreadyAttacked = true;
    // Clears alreadyAttacked and pateando together, which frees the body to act. With a pause of
    // 3.7 s the speed is back at 3.3 s, 0.4 s earlier.
    Invoke(&SusForm::ResetAttack, timeBetweenAttacks);
}

eng::Routine SusBrawler::WindDown() {
    if (agent) agent->speed = 0.f;
    co_await eng::Seconds{kWindDown};
    if (agent) agent->speed = kRecoveredSpeed;
}

void SusBrawler::DealDamage() {
    const eng::vec3 center = AttackCheckPoint ? AttackCheckPoint->Position() : transform().Position();
    if (!world().GetModule<eng::PhysicsWorld>().CheckSphere(center, NormalAttackRange, uint32_t(whatIsPlayer))) return;
    if (!playerController) return;
    if (playerController->Spinning) {
        if (parry) parry->Play();
    } else {
        if (explosionPlasma) world().Instantiate(explosionPlasma, transform().Position(), transform().Rotation());
        if (EnergiaSonido) EnergiaSonido->Play();
        if (explosionAtaque) explosionAtaque->Play();
        // The fraction is cut off: a Damage of 30.9 takes 30.
        playerController->TakeDamage(float(int(Damage)));
    }
    // A parry counts as much as a hit; a punch that missed the sphere has already returned.
    PunchReachedPlayer();
}

// ------------------------------------------------------------------------------------ damage intake

void SusBrawler::Lose(float damage, void (SusBrawler::*death)()) {
    health -= damage;
    Hurt();
    // Health is not clamped: 30 off 10 leaves -20, and each further hit schedules another death
    // for StartDeath to drop.
    if (health <= 0.f) Invoke(death, 0.f);
}

void SusBrawler::TakeDamage(int damage) { Lose(float(damage), &SusBrawler::DestroyEnemy); }

void SusBrawler::Hit(float damage) {
    if (bloodEffect) world().Instantiate(bloodEffect, transform().Position(), transform().Rotation());
    Lose(damage, &SusBrawler::DestroyEnemyByHit);
}

void SusBrawler::TakeDamageByHat(int damage) { Hit(float(damage)); }

// ------------------------------------------------------------------------------------ fart stun

void SusBrawler::StunByPedo(float FartStunTime) {
    // A fart during a stun lengthens it: 2 s left and 3 s more make 5 s.
    if (stunRoutine) {
        stunTimeLeft += FartStunTime;
        return;
    }
    stunTimeLeft = FartStunTime;
    stunRoutine = StartRoutine(Stun());
}

eng::Routine SusBrawler::Stun() {
    stuneado = true;
    if (agent) agent->speed = 0.f;
    while (stunTimeLeft > 0.f) {
        stunTimeLeft -= world().time().deltaTime;
        co_await eng::NextFrame{};
    }
    if (agent) agent->speed = kRecoveredSpeed;
    stuneado = false;
    stunRoutine.reset();
}

// ------------------------------------------------------------------------------------ death

void SusBrawler::Fall() {
    // A chain kill leaves health as it was, so Free() can still hold; losing sight and agent is
    // what ends the chase.
    sightRange = 0.f;
    if (agent) agent->SetEnabled(false);
    StartDeath();
}

void SusBrawler::DestroyEnemy() { Fall(); }
void SusBrawler::DestroyEnemyByHit() { Fall(); }

void SusBrawler::DestroyByChain() {
    if (bloodEffect) world().Instantiate(bloodEffect, transform().Position(), transform().Rotation());
    Fall();
}

void SusBrawler::StartDeath() {
    if (deathStarted) return;
    // Set before the sequence runs, so any later call returns above.
    deathStarted = true;
    DeathSequence();
}
