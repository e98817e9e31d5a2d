/*
 * Chooses each frame between standing, patrolling, chasing and attacking, using the spheres of
 * Sense and one more above the body. contadorAtaques picks punch or shot and wraps at kCycle,
 * while contadorTp counts the same attacks separately and raises tepear. Punches are counted when
 * they reach the player, shots as they are fired. Punch and Shoot both write attackRange and
 * timeBetweenAttacks, so the last attack decides from how far the next may start.
 */
#include "game/bosses/SusControllerFaseDos.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/bosses/BossPatrol.h"
#include "game/bosses/BossReport.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/PausableProjectile.h"
#include "game/missions/Level21Controller.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kPatrolRange = 20.f;        // m, while the player stands on its head
constexpr float kPatrolRayDistance = 7.f;   // m
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

void SusControllerFaseDos::Register(eng::TypeRegistry& registry) {
    using S = SusControllerFaseDos;
    auto b = registry.Add<S>("SusControllerFaseDos");
    AddBrawler(b);
    b.Field("Level21Controller", &S::Level21Controller)
        .Field("humo", &S::humo)
        .Field("bala", &S::bala)
        .Field("BulletSpawnPoint", &S::BulletSpawnPoint)
        .Field("disparo", &S::disparo)
        .Field("preparaArma", &S::preparaArma)
        .Field("UpperPos", &S::UpperPos)
        .Field("CheckMaxDistance", &S::CheckMaxDistance)
        .Field("StopPatrolingDistance", &S::StopPatrolingDistance)
        .Field("contadorAtaques", &S::contadorAtaques)
        .Field("contadorTp", &S::contadorTp)
        .Field("tepear", &S::tepear)
        .Method("TakeDamageByHit", &S::TakeDamageByHit);
}

void SusControllerFaseDos::OnCreate() {
    hitFlash = GetComponent<HitFlash>();
    // These three are registered fields, so whatever the scene data holds for them is dropped
    // here.
    contadorAtaques = 0.f;
    stuneado = false;
    tepear = false;
    SusBrawler::OnCreate();
}

// Fixes the centre of the patrol where the body first stands, however far it later chases.
void SusControllerFaseDos::OnStart() { startWalkPoint = transform().Position(); }

void SusControllerFaseDos::TakeDamageByHit(float damage) { Hit(damage); }

// Lose calls this before its lethal check, so the last hit flashes too.
void SusControllerFaseDos::Hurt() {
    if (hitFlash) hitFlash->HitFlashEffect();
}

// ------------------------------------------------------------------------------------ every frame

void SusControllerFaseDos::OnUpdate() {
    if (isTimeStop) return;
    Sense();
    // With the default 2 m offset and 3 m radius the sphere reaches from 1 m below the body's
    // position to 5 m above it.
    const bool onHead = world().GetModule<eng::PhysicsWorld>().CheckSphere(
        transform().Position() + eng::vec3(0.f, UpperPos, 0.f), CheckMaxDistance, uint32_t(whatIsPlayer));
    if (playerController && onHead) {
        // Clearing both flags shuts off the chase and the attacks below, which leaves only the
        // patrol branch for a player on its head.
        playerInSightRange = playerInAttackRange = false;
        walkPointRange = kPatrolRange;
        WalkPointRayCastDistance = kPatrolRayDistance;
    } else {
        walkPointRange = WalkPointRayCastDistance = 0.f;
    }
    // Sense tests layers alone and can report a player without a controller; cleared flags and
    // zero walk ranges make the body stand.
    if (!playerController) playerInSightRange = playerInAttackRange = false;

    const bool sight = playerInSightRange, range = playerInAttackRange;
    if (!sight && !range && !stuneado && !pateando) {
        if (walkPointRange != 0.f) {
            Patrol();
            PlayState("SusCamina");
        } else {
            StandHere();
            PlayState("New State");
        }
    }
    if (sight && !range && Free()) Chase();
    if (sight && range && Free()) {
        if (contadorAtaques < kPunchesPerCycle) Punch();
        else Shoot();
    }
    if (sight && !range && Free()) PlayState("SusCamina");
    if (!sight && !range && Free()) PlayState("New State");
    if (int(contadorAtaques) == kPunchesPerCycle - 1 && preparaArma) preparaArma->Play();
    if (sight && health > 0.f && stuneado) PlayState("SusPedo");

    // Counting both from zero, 18 falls two punches into the third cycle (8 + 8 + 2). The reset to
    // zero keeps this branch to a single frame.
    if (int(contadorTp) == kTeleportAfter) {
        tepear = true;
        contadorTp = 0.f;
        if (humo) world().Instantiate(humo, transform().Position(), transform().Rotation());
    } else if (tepear && humo) {
        // While tepear stays raised, each further frame adds another puff of smoke.
        world().Instantiate(humo, transform().Position(), transform().Rotation());
    }
    if (health <= 0.f) StartDeath();
}

// ------------------------------------------------------------------------------------ attacks

void SusControllerFaseDos::Punch() {
    // Has to precede StartPunch, which hands this value to the scheduled ResetAttack.
    timeBetweenAttacks = kPunchPause;
    attackRange = kPunchRange;
    StartPunch();
}

// Called from DealDamage for hits and parries. A miss adds nothing, so reaching five can take more
// than five swings.
void SusControllerFaseDos::PunchReachedPlayer() {
    contadorAtaques += 1.f;
    contadorTp += 1.f;
}

void SusControllerFaseDos::Shoot() {
    timeBetweenAttacks = kShotPause;
    // The range widens only once a shot is under way: the first shot of a cycle still needs the
    // player within the 3 m left by Punch, while the next two and the following punch start from
    // up to 4999 m, given sight.
    attackRange = kShotRange;
    StandHere();
    LookAtPlayer();
    if (!alreadyAttacked) {
        pateando = true;
        PlayState("SusDispara");
        if (disparo) disparo->Play();
        const eng::vec3 muzzle = BulletSpawnPoint ? BulletSpawnPoint->Position() : transform().Position();
        if (eng::ObjectRef bullet = bala ? world().Instantiate(bala, muzzle, kUnrotated) : eng::ObjectRef{}) {
            if (auto pausable = bullet->GetComponent<PausableProjectile>())
                pausable->Init(playerController ? playerController->Object() : eng::ObjectRef{});
            eng::vec3 aim = player ? player->Position() - muzzle : transform().Forward();
            // Normalizing a near-zero vector would divide by almost nothing, so a player right at
            // the muzzle is shot at along the body's forward.
            aim = glm::length(aim) > 1e-5f ? glm::normalize(aim) : transform().Forward();
            if (auto body = bullet->GetComponent<eng::Rigidbody>()) body->AddForce(aim * kShotImpulse, eng::ForceMode::Impulse);
        }
        alreadyAttacked = true;
        // Counted even when bala is empty and no bullet was made, so the cycle cannot stall on
        // shots.
        contadorAtaques += 1.f;
        contadorTp += 1.f;
        Invoke(&SusForm::ResetAttack, kShotPause);
    }
    // The third shot takes the count from 7 to 8, and it wraps here in the same call, so the next
    // attack is a punch.
    if (int(contadorAtaques) == kCycle) contadorAtaques = 0.f;
}

// ------------------------------------------------------------------------------------ patrol

void SusControllerFaseDos::Patrol() {
    // The settings are rebuilt on each call, so the ranges OnUpdate wrote this frame are the ones
    // used.
    boss_patrol::AroundStart(*this, agent, walkPoint, walkPointSet,
                             {startWalkPoint, walkPointRange, WalkPointRayCastDistance, StopPatrolingDistance, uint32_t(whatIsGround)});
}

// ------------------------------------------------------------------------------------ death

void SusControllerFaseDos::DeathSequence() {
    // The leading :: is needed because the member of the same name hides the class here.
    if (::Level21Controller* mission = Level21Controller.Get()) {
        mission->DoneMission();
    } else {
        // The level still ends with the boss: only the report is lost, and said so once.
        eng::Log::Warning("SusControllerFaseDos on ", gameObject().Path(), ": no Level21Controller set, DoneMission is not called");
    }
    world().Destroy(Object());
}
