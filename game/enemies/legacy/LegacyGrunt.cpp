/*
 * Runs the older soldiers as a per-frame decision: OnUpdate senses the player with two spheres,
 * picks patrol, chase or attack from sight, range, health and stun, then lets Animate choose the
 * animation from the same flags. Attacks and deaths are finished by delayed calls, and a stun by a
 * routine, so alreadyAttacked, pateando and stuneado carry state between frames. The damage
 * methods lower health and schedule the matching death. Variants supply Strike and override the
 * small virtual hooks.
 */
#include "game/enemies/legacy/LegacyGrunt.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"

namespace {
constexpr float kGroundProbe = 2.f;     // m along the body's down direction
constexpr float kWalkPointReached = 1.f;

} // namespace

void LegacyGrunt::OnCreate() {
    animator = GetComponentInChildren<eng::Animator>();
    agent = GetComponent<eng::NavMeshAgent>();
}

void LegacyGrunt::OnUpdate() {
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 at = transform().Position();
    playerInSightRange = physics.CheckSphere(at, sightRange, uint32_t(whatIsPlayer));
    // A thrown hat on a player layer counts as the player here.
    playerInAttackRange = SensesAttackRange() && physics.CheckSphere(at, attackRange, uint32_t(whatIsPlayer));

    const bool s = playerInSightRange, a = playerInAttackRange, l = health > 0.f, t = stuneado;
    if (!s && !a && !t) Patrol();
    else if (s && !a && l && !t) Chase();
    else if (s && a && (l || !AttackNeedsHealth()) && !t) Attack();
    // In attack range but out of sight: the last destination stays.
    Animate();
}

void LegacyGrunt::Patrol() {
    if (!walkPointSet) {
        const float z = eng::Random::Range(-walkPointRange, walkPointRange);
        const float x = eng::Random::Range(-walkPointRange, walkPointRange);
        const eng::vec3 at = transform().Position();
        // Both offsets are drawn separately, so the area is a square: with walkPointRange 8,
        // offsets of -3 in x and 6 in z from (10, 0, 5) give (7, 0, 11).
        walkPoint = {at.x + x, at.y, at.z + z};
        // A miss leaves the flag false, and the next patrol update tries another point.
        walkPointSet = GroundBelow(walkPoint, -transform().Up(), kGroundProbe);
    }
    if (walkPointSet) SetDestination(walkPoint);
    if (glm::distance(transform().Position(), walkPoint) < kWalkPointReached) walkPointSet = false;
}

void LegacyGrunt::Chase() {
    if (auto* target = Target("chase")) SetDestination(target->Position());
}

void LegacyGrunt::Attack() {
    auto* target = Target("attack");
    if (!target) return;
    // Its own position as the destination stops the agent. This comes before the pause check, so
    // the soldier stands and keeps facing the player between strikes.
    SetDestination(transform().Position());
    transform().LookAt(target->Position());
    if (alreadyAttacked) return;
    Strike();
    alreadyAttacked = true;
    // With a 2 s pause the flag blocks Strike until ResetAttack clears it, which also ends the
    // pateando state that holds back the walking animation.
    Invoke(&LegacyGrunt::ResetAttack, timeBetweenAttacks);
}

void LegacyGrunt::ResetAttack() {
    alreadyAttacked = false;
    pateando = false;
}

void LegacyGrunt::Animate() {
    const bool s = playerInSightRange, a = playerInAttackRange, l = health > 0.f, t = stuneado, k = pateando;
    if (s && !a && l && !t && !k) PlayState(WalkState());
    if (!s && !a && l && !t && !k) PlayState("New State");
    if (!l && DeathState()) PlayState(DeathState());
    if (t && (!StunAnimationNeedsSight() || (s && l))) PlayState(StunState());
}

void LegacyGrunt::TakeDamage(int damage) { LoseHealth(float(damage)); }

void LegacyGrunt::LoseHealth(float damage) {
    // Health 10 less 10 is 0, which already counts as dead, as it does in OnUpdate.
    health -= damage;
    // No dead flag: every lethal hit schedules one more death.
    if (health <= 0.f) Invoke(&LegacyGrunt::DestroyEnemy, 0.f);
}

void LegacyGrunt::LoseHealthByHit(float damage) {
    health -= damage;
    Spawn(bloodEffect);
    if (health <= 0.f) Invoke(&LegacyGrunt::DestroyEnemyByHit, 0.f);
}

void LegacyGrunt::changeTime() { StartStun(StunSeconds()); }

void LegacyGrunt::StartStun(float seconds) {
    StartRoutine(StunRoutine(seconds));
}

// Stuns at 0 s and 2 s, both lasting 3, free the soldier at 3; the second ends at 5 and sets the
// same speed again. The speed before the stun is not kept, so StunEndSpeed decides how fast the
// agent moves afterwards.
eng::Routine LegacyGrunt::StunRoutine(float seconds) {
    stuneado = true;
    SetAgentSpeed(0.f);
    co_await eng::Seconds{seconds};
    // Whichever running stun ends first frees the soldier; the later ones only repeat this.
    SetAgentSpeed(StunEndSpeed());
    stuneado = false;
}

void LegacyGrunt::DestroyEnemy() {
    // The spawns below still read this body's transform, so they rely on Destroy leaving it in
    // place until the call returns.
    world().Destroy(Object());
    SpawnGibs(true);
    DropOnDeath();
}

void LegacyGrunt::DestroyEnemyByHit() {
    DropOnDeath();
    // The body stays for the delay, by default 1 s, which gives Animate time to show the death
    // state.
    world().Destroy(Object(), HitDeathDelay());
}

void LegacyGrunt::Spawn(const eng::Prefab& prefab) const {
    if (prefab) world().Instantiate(prefab, transform().Position(), transform().Rotation());
}

void LegacyGrunt::SpawnGibs(bool withExplosion) const {
    if (withExplosion) Spawn(explosionEffect);
    for (const auto* gib : {&brazoIzquierdo, &piernaDerecha, &torso, &hueso1, &hueso2, &ojo}) Spawn(*gib);
}

void LegacyGrunt::PlayState(std::string_view state) const {
    if (auto* a = animator.Get()) a->Play(state);
}

void LegacyGrunt::SetAgentSpeed(float speed) const {
    if (auto* a = agent.Get()) a->speed = speed;
}

void LegacyGrunt::SetDestination(eng::vec3 target) const {
    if (auto* a = agent.Get()) a->SetDestination(target);
}

bool LegacyGrunt::GroundBelow(eng::vec3 point, eng::vec3 down, float distance) const {
    return world()
        .GetModule<eng::PhysicsWorld>()
        .Raycast(point, down, distance, uint32_t(whatIsGround))
        .has_value();
}

void LegacyGrunt::SpawnHalves() const {
    if (auto* upper = GetComponentInChildren<InstanciadorPartes>(true).Get()) upper->InstantiateUpperPart();
    else eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no InstanciadorPartes in its children, no upper half");
    if (auto* lower = GetComponentInChildren<InstanciaPartesAbajo>(true).Get()) lower->InstantiateLowerPart();
    else eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no InstanciaPartesAbajo in its children, no lower half");
}

void LegacyGrunt::Play(const eng::Ref<eng::AudioSource>& source) {
    if (auto* s = source.Get()) s->Play();
}

eng::Transform* LegacyGrunt::Target(const char* purpose) {
    if (auto* t = player.Get()) return t;
    // The older scenes always set the player; without one the soldier only stands and patrols.
    if (!warnedNoPlayer_) eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": no player set, ", purpose, " skipped");
    // The flag is shared by chase and attack, so whichever misses the player first is the one
    // logged.
    warnedNoPlayer_ = true;
    return nullptr;
}
