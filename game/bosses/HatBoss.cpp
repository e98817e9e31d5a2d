/*
 * Runs a walking boss that patrols, chases or attacks according to what Sense finds each frame. An
 * attack only sets an animation trigger and starts the pause; the projectile leaves later, when
 * the animation event calls ThrowHat or Shoot, and both go through Launch. tipoAtaque and
 * alreadyAttacked are shared by the two attacks and make them alternate. Damage lowers health and,
 * when lethal, invokes one of two death methods, which both end in Defeated.
 */
#include "game/bosses/HatBoss.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/bosses/BossPatrol.h"
#include "game/bosses/BossReport.h"
#include "game/enemies/PausableProjectile.h"
#include "game/missions/Level11Controller.h"
#include "game/player/PlayerController.h"

namespace {
// Both are impulses, so the speed a shot gains also depends on its body's mass: 60 on a mass of 2
// adds 30.
constexpr float kHatImpulse = 60.f;
constexpr float kBulletImpulse = 88.f;
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

void HatBoss::Register(eng::TypeRegistry& registry) {
    using H = HatBoss;
    auto b = registry.Add<H>("HatBoss");
    AddCommon(b);
    b.Field("walkPointRange", &H::walkPointRange)
        .Field("projectile", &H::projectile)
        .Field("HatSpawnPos", &H::HatSpawnPos)
        .Field("bala", &H::bala)
        .Field("BulletSpawnPos", &H::BulletSpawnPos)
        .Field("PistolFX", &H::PistolFX)
        .Field("sombreroSon", &H::sombreroSon)
        .Field("disparo", &H::disparo)
        .Field("Level11Controller", &H::Level11Controller)
        .Field("tipoAtaque", &H::tipoAtaque)
        .Method("TakeDamage", &H::TakeDamage)
        .Method("TakeDamageByHit", &H::TakeDamageByHit)
        .Method("ThrowHat", &H::ThrowHat)
        .Method("Shoot", &H::Shoot)
        .Method("ResetAttack", &H::ResetAttack)
        .Method("DestroyEnemy", &H::DestroyEnemy)
        .Method("DestroyEnemyByHit", &H::DestroyEnemyByHit);
}

void HatBoss::OnCreate() {
    Wake();
    // The field is registered, so scene data could hold true; the reset makes the hat the first
    // attack.
    tipoAtaque = false;
    playerControler = ClockOwner();
}

// ------------------------------------------------------------------------------------ every frame

void HatBoss::OnUpdate() {
    // While time is stopped he neither senses, moves nor starts an attack.
    if (isTimeStop) return;
    Sense();
    const bool able = health > 0.f && !stuneado;
    // Neither range patrols, sight alone chases, and both together attack. Attack range without
    // sight matches no branch, so he does nothing that frame.
    if (!playerInSightRange && !playerInAttackRange) {
        if (!stuneado) boss_patrol::Step(*this, agent, walkPoint, walkPointSet, walkPointRange, uint32_t(whatIsGround));
    } else if (playerInSightRange && !playerInAttackRange) {
        if (able) Chase();
    } else if (playerInSightRange && playerInAttackRange && able) {
        // In the frame the hat goes, the pistol only turns him: the pause is already running.
        if (!tipoAtaque) HatAttack();
        if (tipoAtaque) PistolAttack();
    }
}

// Turns to the player even during the pause, then attacks only if the hat is next and the pause is
// over. With timeBetweenAttacks at 2, a hat at 0 s is followed by the pistol at about 2 s and the
// next hat at about 4 s, while the player stays in range.
void HatBoss::HatAttack() {
    FaceThePlayer();
    if (tipoAtaque || alreadyAttacked) return;
    if (animator) animator->SetTrigger("Attack1");
    alreadyAttacked = true;
    Invoke(&HatBoss::ResetAttack, timeBetweenAttacks);
    tipoAtaque = true;
}

// The muzzle effect starts here with the trigger, whereas the bullet and its sound wait for Shoot.
void HatBoss::PistolAttack() {
    FaceThePlayer();
    if (!tipoAtaque || alreadyAttacked) return;
    if (PistolFX) PistolFX->Play();
    if (animator) animator->SetTrigger("Attack2");
    alreadyAttacked = true;
    Invoke(&HatBoss::ResetAttack, timeBetweenAttacks);
    tipoAtaque = false;
}

void HatBoss::ResetAttack() { alreadyAttacked = false; }

// ------------------------------------------------------------------------------------ projectiles

void HatBoss::Launch(const eng::Prefab& prefab, const eng::Ref<eng::Transform>& at, float impulse) {
    if (!prefab) return;
    const eng::vec3 from = at ? at->Position() : transform().Position();
    eng::ObjectRef shot = world().Instantiate(prefab, from, kUnrotated);
    if (!shot) return;
    // The shot is given the player's object, or an empty reference, before any force is applied.
    if (auto pausable = shot->GetComponent<PausableProjectile>())
        pausable->Init(playerControler ? playerControler->Object() : eng::ObjectRef{});
    if (!player) return;   // the player's body is gone: the shot stays where it was made
    // The hat is aimed from the pistol's muzzle too, so it flies parallel to the line from muzzle
    // to player, offset by the distance between the two spawn points.
    const eng::vec3 muzzle = BulletSpawnPos ? BulletSpawnPos->Position() : transform().Position();
    const eng::vec3 toPlayer = player->Position() - muzzle;
    // Normalizing a vector of almost no length would give an unusable direction, so such a shot
    // gets no push.
    if (glm::length(toPlayer) < 1e-5f) return;
    if (auto body = shot->GetComponent<eng::Rigidbody>()) body->AddForce(glm::normalize(toPlayer) * impulse, eng::ForceMode::Impulse);
}

void HatBoss::ThrowHat() {
    if (sombreroSon) sombreroSon->Play();
    Launch(projectile, HatSpawnPos, kHatImpulse);
}

void HatBoss::Shoot() {
    Launch(bala, BulletSpawnPos, kBulletImpulse);
    if (disparo) disparo->Play();
}

// ------------------------------------------------------------------------------------ damage intake

void HatBoss::TakeDamage(int damage) {
    // Lower's result decides whether this damage kills; the death goes through Invoke with no
    // delay, not by a direct call.
    if (Lower(float(damage))) Invoke(&HatBoss::DestroyEnemy, 0.f);
}

// The kill is decided first but booked last, so Bleed runs for a lethal hit as well.
void HatBoss::TakeDamageByHit(float damage) {
    const bool lethal = Lower(damage);
    Bleed();
    if (lethal) Invoke(&HatBoss::DestroyEnemyByHit, 0.f);
}

// Changes health directly instead of through Lower, and does not clamp it: 30 health hit for 50
// raises (30, -20) and then books the death.
void HatBoss::TakeAlliedHat(float damage) {
    const float old = health;
    health -= damage;
    // The bar hears it too: else a boss beaten by his own hat would leave it showing him whole.
    if (OnHealthChanged.HasListeners()) OnHealthChanged.Raise(old, health);
    if (health <= 0.f) Invoke(&HatBoss::DestroyEnemyByHit, 0.f);
}

// ------------------------------------------------------------------------------------ death

void HatBoss::DestroyEnemy() {
    // When BeginDeath refuses, nothing below runs, so no gibs appear and no win is reported.
    if (!BeginDeath()) return;
    Explode();
    SpawnGibs();
    Defeated();
}

// A death by hit has no explosion and spawns the gibs twice instead.
void HatBoss::DestroyEnemyByHit() {
    if (!BeginDeath()) return;
    SpawnGibs();
    SpawnGibs();
    Defeated();
}

void HatBoss::Defeated() {
    // The leading :: is needed because the member Level11Controller hides the class of the same
    // name here. With no mission set, the level is not won, but the achievement progress is still
    // reported.
    if (::Level11Controller* mission = Level11Controller.Get()) mission->Win();
    else eng::Log::Warning("HatBoss on ", gameObject().Path(), ": no Level11Controller to tell of the win");
    ReportProgress(AchievementType::DefeatEnemies);
}
