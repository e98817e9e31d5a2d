/*
 * Runs a boss from two sides: a frame loop that decides and routines that carry a skill over many
 * frames. OnUpdate senses the player, turns the body, counts the timers down and starts the skill
 * named by CurrentSkill once the player is within that skill's range. Each skill routine passes
 * CurrentSkill on only when it ends, from dash to jump to shoot and back to dash. The isDashing,
 * isJumping, isShooting and isMovingToShootPos flags are shared by the loop, the routines and the
 * clock handlers to settle who moves the body. Damage, chain and health checks all end in Cambiar,
 * whose body runs once.
 */
#include "game/bosses/WheelChairBoss.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bosses/BossPatrol.h"
#include "game/bosses/BossReport.h"
#include "game/enemies/ArcProjectile.h"
#include "game/enemies/HitFlash.h"
#include "game/missions/Level21Controller.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kPatrolRange = 20.f;          // m, while the player rides on its head
constexpr float kPatrolRayDistance = 7.f;     // m
constexpr float kRiseReached = 0.2f;          // m short of the top
constexpr float kShootPlaceSample = 3.f;      // m round a firing place
constexpr float kArrivedMargin = 0.1f;        // m beyond the agent's stopping distance
constexpr float kSpeedAfterStun = 19.f;       // m/s, whatever the level gave it
constexpr int kAimedShot = 3;                 // the fourth shot goes straight at the player
constexpr int kScatter = 5;                   // m: the others land -5 to 4 off on x and on z
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);

// Drops pitch and roll, so a marker spawned with this rotation lies level even when the boss is
// tilted.
eng::quat YawOnly(const eng::Transform& t) { return eng::math::FromEuler({0.f, t.EulerAngles().y, 0.f}); }
} // namespace

// The quoted names are separate from the C++ identifiers: renaming a member leaves its string as
// it was, and whatever looks a field or method up by name depends on that string.
void WheelChairBoss::Register(eng::TypeRegistry& registry) {
    using W = WheelChairBoss;
    registry.Add<W>("WheelChairBoss")
        .Field("health", &W::health)
        .Field("player", &W::player)
        .Field("obj", &W::obj)
        .Field("Level21Controller", &W::Level21Controller)
        .Field("whatIsPlayer", &W::whatIsPlayer)
        .Field("whatIsGround", &W::whatIsGround)
        .Field("sightRange", &W::sightRange)
        .Field("TimeBetweenAttacks", &W::TimeBetweenAttacks)
        .Field("UpperPos", &W::UpperPos)
        .Field("CheckMaxDistance", &W::CheckMaxDistance)
        .Field("StopPatrolingDistance", &W::StopPatrolingDistance)
        .Field("bloodEffect", &W::bloodEffect)
        .Field("ImpactPos", &W::ImpactPos)
        .Field("explosionPlasma", &W::explosionPlasma)
        .Field("ExplosionEffect", &W::ExplosionEffect)
        .Field("LeftHandPrefab", &W::LeftHandPrefab)
        .Field("RightLegPrefab", &W::RightLegPrefab)
        .Field("BodyPrefab", &W::BodyPrefab)
        .Field("Bone1Prefab", &W::Bone1Prefab)
        .Field("Bone2Prefab", &W::Bone2Prefab)
        .Field("EyePrefab", &W::EyePrefab)
        .Field("DashSkillRange", &W::DashSkillRange)
        .Field("DashSkillCD", &W::DashSkillCD)
        .Field("TimeBeforeDash", &W::TimeBeforeDash)
        .Field("DashDuration", &W::DashDuration)
        .Field("DashSpeed", &W::DashSpeed)
        .Field("DashRangePrefab", &W::DashRangePrefab)
        .Field("DashRangeSpawnPos", &W::DashRangeSpawnPos)
        .Field("Damage", &W::Damage)
        .Field("AttackCheckPoint", &W::AttackCheckPoint)
        .Field("NormalAttackRange", &W::NormalAttackRange)
        .Field("JumpSkillRange", &W::JumpSkillRange)
        .Field("JumpSkillCD", &W::JumpSkillCD)
        .Field("JumpHeight", &W::JumpHeight)
        .Field("JumpMoveSpeed", &W::JumpMoveSpeed)
        .Field("TimeOnAir", &W::TimeOnAir)
        .Field("JumpLandRadius", &W::JumpLandRadius)
        .Field("JumpDamage", &W::JumpDamage)
        .Field("JumpRangePrefab", &W::JumpRangePrefab)
        .Field("JumpRangeSpawnPos", &W::JumpRangeSpawnPos)
        .Field("ShootSkillRange", &W::ShootSkillRange)
        .Field("ShootSkillCD", &W::ShootSkillCD)
        .Field("ShootingPlaces", &W::ShootingPlaces)
        .Field("MovingToShootPlaceSpeed", &W::MovingToShootPlaceSpeed)
        .Field("ShootBurstNumber", &W::ShootBurstNumber)
        .Field("ShootInterval", &W::ShootInterval)
        .Field("projectile", &W::projectile)
        .Field("BulletSpawnPoint", &W::BulletSpawnPoint)
        .Field("ShootFX", &W::ShootFX)
        .Field("PreAttack1SFX", &W::PreAttack1SFX)
        .Field("Attack1SFX", &W::Attack1SFX)
        .Field("PreAttack2SFX", &W::PreAttack2SFX)
        .Field("Attack2SFX", &W::Attack2SFX)
        .Field("Attack3SFX", &W::Attack3SFX)
        .Field("CurrentSkill", &W::CurrentSkill)
        .Field("isDashing", &W::isDashing)
        .Field("isJumping", &W::isJumping)
        .Field("isShooting", &W::isShooting)
        .Field("stuneado", &W::stuneado)
        .Field("isTimeStop", &W::isTimeStop)
        .Method("TakeDamage", &W::TakeDamage)
        .Method("TakeDamageByHit", &W::TakeDamageByHit)
        .Method("TakeDamageByHat", &W::TakeDamageByHat)
        .Method("StunByPedo", &W::StunByPedo)
        .Method("DestroyByChain", &W::DestroyByChain)
        .Method("DestroyEnemy", &W::DestroyEnemy)
        .Method("DestroyEnemyByHit", &W::DestroyEnemyByHit)
        .Method("TimeStopStart", &W::TimeStopStart)
        .Method("TimeStopEnd", &W::TimeStopEnd);
}

// ------------------------------------------------------------------------------------ wake-up

void WheelChairBoss::OnCreate() {
    // The animator may sit on a child, while the components below are taken from the boss's own
    // object. Each may be missing, which is why later code tests them before use.
    animator = GetComponentInChildren<eng::Animator>();
    impulseSource = GetComponent<eng::ImpulseSource>();
    hitFlash = GetComponent<HitFlash>();
    agent = GetComponent<eng::NavMeshAgent>();
    bossCollider = GetComponent<eng::Collider>();
    // Everything about the player's controller comes from obj, while aiming uses the separate
    // player transform. With obj empty, playerController stays empty and Sense then reports both
    // ranges as false, so no skill starts.
    if (eng::GameObject* p = obj.Get()) {
        playerController = p->GetComponent<PlayerController>();
        characterController = p->GetComponent<eng::CharacterController>();
    }
    if (!playerController) eng::Log::Warning("WheelChairBoss on ", gameObject().Path(), ": obj holds no player, it will not fight");
    // stuneado is a registered field, so a value loaded with the scene is overridden here and the
    // boss begins unstunned.
    stuneado = false;
    if (playerController) {
        // The handlers capture this, so the subscriptions are kept in members and reset in
        // OnDestroy; otherwise the player's events could call into a boss that is gone.
        clockStart = playerController->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
        clockEnd = playerController->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
    }
}

// The patrol is centred on this point, taken once, so a boss drawn far off by a chase still
// patrols around where it started.
void WheelChairBoss::OnStart() { startWalkPoint = transform().Position(); }

void WheelChairBoss::OnDestroy() {
    clockStart.Reset();
    clockEnd.Reset();
}

// The tests run from left to right, so a missing or disabled agent is never asked about the mesh.
// Callers use this before giving a destination or a move.
bool WheelChairBoss::OnMesh() const { return agent && agent->Enabled() && agent->IsOnNavMesh(); }

// ------------------------------------------------------------------------------------ every frame

void WheelChairBoss::OnUpdate() {
    if (isDead) return;
    if (isTimeStop) {
        // While time is stopped, the agent's own simulated position is held on the body, so the
        // two do not drift apart. The return below also skips the timers, so cooldowns do not run
        // during the stop.
        if (agent) agent->SetNextPosition(transform().Position());
        return;
    }
    // Sense goes first because the rest of the frame reads what it sets: both range flags,
    // attackRange and walkPointRange.
    Sense();
    if (!playerInSightRange && !playerInAttackRange && !stuneado) {
        // walkPointRange is non-zero only when Sense found the player overhead. In the other case
        // no player is in reach, and the boss makes its own position the destination in order to
        // stay put.
        if (walkPointRange != 0.f) Patrol();
        else if (OnMesh()) agent->SetDestination(transform().Position());
    }
    Face();

    const float dt = world().time().deltaTime;
    // A timer stops falling once it is below zero: 0.01 s left with a 0.02 s frame gives -0.01 and
    // stays there. Timers start at 0, so the first counted frame already takes them below it and
    // the first skill need not wait.
    for (float* timer : {&timeBetweenAttackTimer, &dashSkillTimer, &jumpSkillTimer, &shootSkillTimer})
        if (*timer >= 0.f) *timer -= dt;

    if (playerInAttackRange) {
        // On the way to a firing place the agent must keep its path, because MoveToShootPlace is
        // waiting for the remaining distance to shrink. Otherwise the boss stops as soon as the
        // player is in range.
        if (!isMovingToShootPos && agent) {
            agent->SetVelocity(eng::vec3(0.f));
            agent->isStopped = true;
            agent->ResetPath();
        }
        // The pause between skills and the three busy flags hold back a new start. The skill
        // called may still refuse because of its own cooldown, and is then tried again next frame,
        // since CurrentSkill has not moved on.
        if (timeBetweenAttackTimer < 0.f && !isDashing && !isJumping && !isShooting) {
            switch (CurrentSkill) {
            case Dash: DashAttack(); break;
            case Jump: JumpAttack(); break;
            default: ShootAttack(); break;
            }
        }
    } else if (playerInSightRange && !isDashing && !isJumping && player && OnMesh()) {
        // Standing still after a skill leaves the agent stopped: the chase takes it on again.
        agent->isStopped = false;
        agent->SetDestination(player->Position());
    }

    // Catches health that reached zero by a way other than the damage methods, and may also come
    // before a death they have scheduled. Cambiar ignores the second call.
    if (health <= 0.f) Cambiar();
    // The hit is tested here each frame rather than in the routine, and only between the end of
    // the wind-up and the end of the run, until the dash has touched the player once.
    if (isDashing && isDashDamaging && !DashDamagedPlayer) DashHitCheck();
}

void WheelChairBoss::OnLateUpdate() { freeze.KeepTilt(); }

// The attack range follows the skill whose turn it is. With the default values the boss closes in
// to 30 m for a dash, 15 m for a jump and 40 m for a burst, so the same distance can mean attack
// for one skill and chase for the next.
void WheelChairBoss::Sense() {
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    const auto mask = uint32_t(whatIsPlayer);
    playerInSightRange = physics.CheckSphere(self, sightRange, mask);
    attackRange = CurrentSkill == Dash ? DashSkillRange : CurrentSkill == Jump ? JumpSkillRange : ShootSkillRange;
    playerInAttackRange = physics.CheckSphere(self, attackRange, mask);
    // A busy boss does not look overhead, so a player passing above during a skill cannot clear
    // the range flags and switch it to patrolling.
    const bool busy = isDashing || isJumping || isShooting || isMovingToShootPos;
    isPlayerOver = !busy && physics.CheckSphere(self + eng::vec3(0.f, UpperPos, 0.f), CheckMaxDistance, mask);

    // With the player on top, both ranges are forced to false. That stops chase and attacks, and
    // the patrol range set here sends OnUpdate into Patrol instead. Once the player is off, the
    // range falls back to 0 and the patrol ends in the same frame.
    if (playerController && isPlayerOver) {
        playerInSightRange = playerInAttackRange = false;
        walkPointRange = kPatrolRange;
        WalkPointRayCastDistance = kPatrolRayDistance;
    } else {
        walkPointRange = WalkPointRayCastDistance = 0.f;
    }
    if (!playerController) playerInSightRange = playerInAttackRange = false;
}

// Turns about the vertical axis only, because the height difference is removed. During a dash or
// jump the heading is left alone, and on the way to a firing place the boss looks there instead of
// at the player.
void WheelChairBoss::Face() {
    if (isDashing || isJumping) return;
    const eng::Transform* toward = isMovingToShootPos ? shootPos.Get() : player.Get();
    if (!toward) return;
    eng::vec3 d = toward->Position() - transform().Position();
    d.y = 0.f;
    // Normalizing a zero vector would give an invalid rotation, so a target straight above or
    // below leaves the heading unchanged.
    if (glm::length(d) > 1e-5f) transform().SetRotation(eng::math::LookRotation(glm::normalize(d)));
}

void WheelChairBoss::Patrol() {
    // An attack or a jump may have left the agent stopped or cut off from the transform, so these
    // settings are restored before it is asked to walk.
    if (agent && agent->Enabled()) {
        agent->isStopped = false;
        agent->updatePosition = true;
        agent->updateRotation = true;
    }
    boss_patrol::AroundStart(*this, agent, walkPoint, walkPointSet,
                             {startWalkPoint, walkPointRange, WalkPointRayCastDistance, StopPatrolingDistance, uint32_t(whatIsGround)});
}

// ------------------------------------------------------------------------------------ dash

void WheelChairBoss::DashAttack() {
    // Returning here changes nothing, so the dash keeps its turn and is tried again on a later
    // frame.
    if (dashSkillTimer > 0.f || isDashing || stuneado || isTimeStop || isJumping) return;
    const eng::vec3 self = transform().Position();
    eng::vec3 direction(0.f);
    // The direction is fixed before the wind-up, which gives the player TimeBeforeDash to step
    // aside. The length does not depend on the player's distance: the defaults give 35 m/s * 0.35
    // s = 12.25 m, so a player 5 m away is overrun and one 30 m away is not reached.
    if (player && glm::length(player->Position() - self) > 1e-5f) direction = glm::normalize(player->Position() - self);
    StartRoutine(DashRoutine(self + direction * (DashSpeed * DashDuration)));
    // Cooldown and pause count from the start of the dash, so the wind-up and the run use up part
    // of them. The jump and the burst set theirs at the end.
    dashSkillTimer = DashSkillCD;
    timeBetweenAttackTimer = TimeBetweenAttacks;
}

// Wind-up, run and clean-up of one dash. Whatever the first two parts change (agent rotation,
// marker, collision pair, flags) is put back after the loop, so a new early exit would have to do
// the same.
eng::Routine WheelChairBoss::DashRoutine(eng::vec3 endPoint) {
    if (agent) {
        agent->SetVelocity(eng::vec3(0.f));
        agent->isStopped = false;
        agent->ResetPath();
        agent->updateRotation = false;
    }
    isDashing = true;
    if (DashRangePrefab) {
        const eng::vec3 at = DashRangeSpawnPos ? DashRangeSpawnPos->Position() : transform().Position();
        // The marker is kept in a member rather than a local, so Cambiar can remove it when the
        // boss dies before the run is over.
        dashRange = world().Instantiate(DashRangePrefab, at, YawOnly(transform()));
    }
    if (PreAttack1SFX) PreAttack1SFX->Play();
    co_await eng::Seconds{TimeBeforeDash};

    // The heading is worked out again from where the boss stands after the wind-up, still towards
    // the end point fixed earlier. If the two coincide, the direction is zero and the dash plays
    // in place.
    eng::vec3 direction = endPoint - transform().Position();
    direction = glm::length(direction) > 1e-5f ? glm::normalize(direction) : eng::vec3(0.f);
    isDashDamaging = true;
    // The run goes through the player; the hit is the sphere check's.
    if (bossCollider && characterController) world().GetModule<eng::PhysicsWorld>().IgnoreCollision(*bossCollider, *characterController);
    if (animator) animator->SetTrigger("Attack1");
    if (Attack1SFX) Attack1SFX->Play();
    float run = 0.f;
    // The run is measured in unfrozen time: frames under time stop add nothing. The last step is
    // not shortened, so with 0.02 s frames the default 0.35 s takes 18 steps of 0.7 m, or 12.6 m.
    while (run < DashDuration) {
        if (isTimeStop) {
            co_await eng::NextFrame{};
            continue;
        }
        const float dt = world().time().deltaTime;
        // Off the mesh the step is skipped but the time still counts, so the dash ends even when
        // the boss cannot move.
        if (OnMesh()) agent->Move(direction * DashSpeed * dt);
        run += dt;
        co_await eng::NextFrame{};
    }

    if (dashRange) world().Destroy(dashRange);
    dashRange = {};
    if (bossCollider && characterController)
        world().GetModule<eng::PhysicsWorld>().IgnoreCollision(*bossCollider, *characterController, false);
    isDashDamaging = false;
    if (agent) {
        agent->SetVelocity(eng::vec3(0.f));
        agent->isStopped = false;
        agent->ResetPath();
        agent->updateRotation = true;
    }
    // The hit mark is cleared for the next dash and the turn passes to the jump. No wait stands
    // between these lines, so the frame loop does not see a half-finished change.
    isDashing = false;
    DashDamagedPlayer = false;
    CurrentSkill = Jump;
}

void WheelChairBoss::DashHitCheck() {
    const eng::vec3 center = AttackCheckPoint ? AttackCheckPoint->Position() : transform().Position();
    if (!world().GetModule<eng::PhysicsWorld>().CheckSphere(center, NormalAttackRange, uint32_t(whatIsPlayer))) return;
    // Hit or parried, a dash reaches the player once.
    DashDamagedPlayer = true;
    // The mark is set before this test, so a player who stops spinning while still inside the
    // sphere is not hit by the same dash.
    if (!playerController || playerController->Spinning) return;
    if (explosionPlasma) world().Instantiate(explosionPlasma, transform().Position(), transform().Rotation());
    const eng::vec3 dir = DamageDispatch::DirectionFrom(transform().Position(), playerController->transform().Position());
    // The cast drops any fraction: a Damage of 30.9 deals 30.
    playerController->TakeDamage(float(int(Damage)), dir);
}

// ------------------------------------------------------------------------------------ jump slam

void WheelChairBoss::JumpAttack() {
    if (jumpSkillTimer > 0.f || isDashing || stuneado || isTimeStop || isJumping) return;
    StartRoutine(JumpRoutine());
}

// Moves the transform directly through rise, hover and drop, with the agent detached, then hands
// the body back. isJumping stays set throughout, and TimeStopEnd relies on it to leave the agent
// alone in mid-air.
eng::Routine WheelChairBoss::JumpRoutine() {
    if (animator) animator->SetTrigger("Attack2");
    JumpDamagedPlayer = false;
    isJumping = true;
    if (agent) {
        agent->isStopped = true;
        agent->ResetPath();
        // Without this the agent would go on writing its own position to the transform and fight
        // the moves made below.
        agent->updatePosition = false;
        agent->updateRotation = false;
    }
    // The aim is taken once at take-off, so the marker shows where the slam will come down and the
    // player can leave it.
    const eng::vec3 aim = player ? player->Position() : transform().Position();
    const eng::vec3 top = aim + eng::vec3(0.f, JumpHeight, 0.f);
    if (JumpRangePrefab) {
        const float markerY = JumpRangeSpawnPos ? JumpRangeSpawnPos->Position().y : aim.y;
        jumpRange = world().Instantiate(JumpRangePrefab, {aim.x, markerY, aim.z}, kUnrotated);
    }
    if (PreAttack2SFX) PreAttack2SFX->Play();

    // The step is cut to the distance left. With 0.05 s frames a full step is 1 m; from 0.5 m
    // short it would pass the top by 0.5 m and swing to and fro without ever coming within 0.2 m.
    while (glm::distance(transform().Position(), top) > kRiseReached) {
        if (!isTimeStop) {
            const eng::vec3 at = transform().Position();
            const eng::vec3 toTop = top - at;
            const float step = JumpMoveSpeed * world().time().deltaTime;
            transform().SetPosition(glm::length(toTop) <= step ? top : at + glm::normalize(toTop) * step);
        }
        co_await eng::NextFrame{};
    }
    co_await eng::Seconds{TimeOnAir};
    // Straight down under where it hung, wherever the player went meanwhile.
    const float landY = transform().Position().y - JumpHeight;
    while (transform().Position().y > landY) {
        if (!isTimeStop) {
            eng::vec3 at = transform().Position();
            at.y -= JumpMoveSpeed * world().time().deltaTime;
            transform().SetPosition(at);
        }
        co_await eng::NextFrame{};
    }

    if (jumpRange) world().Destroy(jumpRange);
    jumpRange = {};
    // The last downward step usually ends below the landing height: from 0.1 m above it, a 0.4 m
    // step stops 0.3 m under. The height is corrected before LandingHit, whose sphere is centred
    // on the body.
    eng::vec3 at = transform().Position();
    at.y = landY;
    transform().SetPosition(at);
    LandingHit();
    if (Attack2SFX) Attack2SFX->Play();
    if (impulseSource) impulseSource->GenerateImpulse();
    if (agent) {
        // The agent is attached again and then warped, because its own position was not following
        // the transform during the jump.
        agent->updatePosition = true;
        agent->updateRotation = true;
        agent->Warp(transform().Position());
    }
    isJumping = false;
    jumpSkillTimer = JumpSkillCD;
    timeBetweenAttackTimer = TimeBetweenAttacks;
    CurrentSkill = Shoot;
}

void WheelChairBoss::LandingHit() {
    // JumpRoutine clears this flag at take-off, so each jump can hurt the player once.
    if (JumpDamagedPlayer) return;
    if (explosionPlasma) world().Instantiate(explosionPlasma, transform().Position(), transform().Rotation());
    // The query returns colliders, and a player may own several. Those whose own object has no
    // PlayerController are passed over, and the first that has one takes the damage and ends the
    // search.
    for (auto& c : world().GetModule<eng::PhysicsWorld>().OverlapSphere(transform().Position(), JumpLandRadius,
                                                                          uint32_t(whatIsPlayer))) {
        if (!c) continue;
        auto hit = c->gameObject().GetComponent<PlayerController>();
        if (!hit) continue;
        hit->TakeDamage(float(int(JumpDamage)), DamageDispatch::DirectionFrom(transform().Position(), c->transform().Position()));
        JumpDamagedPlayer = true;
        return;
    }
}

// ------------------------------------------------------------------------------------ shooting burst

eng::Ref<eng::Transform> WheelChairBoss::FarthestShootingPlace() const {
    eng::Ref<eng::Transform> best;
    // Starting below zero lets the first valid place win even at distance 0. With no valid place
    // the result stays empty, and ShootRoutine then skips the walk.
    float bestDistance = -1.f;
    const eng::vec3 from = player ? player->Position() : transform().Position();
    for (const auto& place : ShootingPlaces) {
        if (!place) continue;
        const float d = glm::distance(place->Position(), from);
        if (d > bestDistance) {   // a tie keeps the earlier place
            best = place;
            bestDistance = d;
        }
    }
    return best;
}

void WheelChairBoss::ShootAttack() {
    if (shootSkillTimer > 0.f || isDashing || isJumping) return;
    // Set before the walk as well as the burst, so no other skill starts on the way. It is cleared
    // only at the end of ShootRoutine.
    isShooting = true;
    shootPos = FarthestShootingPlace();
    StartRoutine(ShootRoutine());
}

// Without a firing place to reach, the burst goes off where the boss stands: a burst that never started
// would leave it shooting for good, and its other skills with it.
eng::Routine WheelChairBoss::ShootRoutine() {
    // The walk is awaited as a nested routine: the burst begins when it returns, whether the place
    // was reached or no mesh point was found.
    if (shootPos && OnMesh() && !isJumping && !isDashing) co_await MoveToShootPlace();
    while (isTimeStop) co_await eng::NextFrame{};

    if (animator) animator->SetBool("Attack3", true);
    // With ShootBurstNumber at 0 no shell is fired, yet the lines after the loop still free the
    // boss and pass the turn. The aimed shot has index 3, so it needs a burst of at least four.
    for (int i = 0; i < ShootBurstNumber; ++i) {
        while (isTimeStop) co_await eng::NextFrame{};
        if (Attack3SFX) Attack3SFX->Play();
        FireShot(i);
        // The wait also follows the last shot: four shots at 0.5 s leave at 0, 0.5, 1 and 1.5 s,
        // and the cooldown below starts at 2 s.
        co_await eng::Seconds{ShootInterval};
    }
    alreadyAttacked = false;
    isShooting = false;
    shootSkillTimer = ShootSkillCD;
    timeBetweenAttackTimer = TimeBetweenAttacks;
    CurrentSkill = Dash;
    if (animator) animator->SetBool("Attack3", false);
}

eng::Routine WheelChairBoss::MoveToShootPlace() {
    isMovingToShootPos = true;
    // The walk uses its own speed, so the earlier one is remembered and put back on both ways out.
    const float speed = agent->speed;
    agent->isStopped = false;
    agent->speed = MovingToShootPlaceSpeed;
    agent->ResetPath();
    // A firing place may lie off the mesh, so the nearest walkable point within 3 m is used. If
    // there is none, the boss stays where it is and the caller goes on to fire.
    const auto point = world().GetModule<eng::NavMeshWorld>().SamplePosition(shootPos->Position(), kShootPlaceSample);
    if (!point) {
        agent->speed = speed;
        isMovingToShootPos = false;
        co_return;
    }
    // Kept so that TimeStopEnd can order the same path again after it has warped the agent.
    cachedShootDestination = *point;
    // The path must be ready before its remaining distance means anything, so the first wait is
    // for the path and the second for the arrival. Frozen frames keep the second one waiting.
    agent->SetDestination(*point);
    while (agent && agent->PathPending()) co_await eng::NextFrame{};
    while (agent && (isTimeStop || agent->RemainingDistance() > agent->stoppingDistance + kArrivedMargin)) co_await eng::NextFrame{};
    if (agent) {
        agent->SetVelocity(eng::vec3(0.f));
        agent->speed = speed;
        agent->ResetPath();
    }
    isMovingToShootPos = false;
}

void WheelChairBoss::FireShot(int index) {
    if (!player) return;
    if (ShootFX) ShootFX->Play();
    eng::vec3 target = player->Position();
    // The player's height is kept and only x and z are shifted: a player at (10, 0, 20) with
    // offsets -5 and 4 gives a target of (5, 0, 24).
    if (index != kAimedShot) {
        target.x += float(eng::Random::Range(-kScatter, kScatter));
        target.z += float(eng::Random::Range(-kScatter, kScatter));
    }
    if (!projectile) return;
    const eng::vec3 muzzle = BulletSpawnPoint ? BulletSpawnPoint->Position() : transform().Position();
    eng::ObjectRef shell = world().Instantiate(projectile, muzzle, kUnrotated);
    if (!shell) return;
    if (auto arc = shell->GetComponent<ArcProjectile>()) {
        // The shell is given the player's object before it is launched. Without a controller it
        // still flies to the target, but Init is not called.
        if (playerController) arc->Init(playerController->Object());
        arc->Launch(target);
    }
}

// ------------------------------------------------------------------------------------ damage intake

void WheelChairBoss::Intake(float damage, bool blood) {
    // Health is not clamped, so a hit of 30 on 10 health reports 10 and -20, and listeners must
    // cope with a negative value.
    const float old = health;
    health -= damage;
    if (OnHealthChanged.HasListeners()) OnHealthChanged.Raise(old, health);
    if (hitFlash) hitFlash->HitFlashEffect();
    if (blood && bloodEffect) {
        const eng::vec3 at = ImpactPos ? ImpactPos->transform().Position() : transform().Position();
        world().Instantiate(bloodEffect, at, transform().Rotation());
    }
}

void WheelChairBoss::TakeDamage(int damage) {
    Intake(float(damage), false);
    // The death is scheduled rather than run inside the hit. Several lethal hits may each schedule
    // one, and the isDead test in Cambiar lets only the first take effect.
    if (health <= 0.f) Invoke(&WheelChairBoss::DestroyEnemy, 0.f);
}

void WheelChairBoss::TakeDamageByHit(float damage) {
    Intake(damage, true);
    if (health <= 0.f) Invoke(&WheelChairBoss::DestroyEnemyByHit, 0.f);
}

// Hat hits share the path of melee hits, so they spawn blood, which TakeDamage does not.
void WheelChairBoss::TakeDamageByHat(int damage) { TakeDamageByHit(float(damage)); }

// stuneado is the flag OnUpdate checks before idling or patrolling, and DashAttack and JumpAttack
// check before starting. A dash or jump already under way does not look at it again.
void WheelChairBoss::StunByPedo(float FartStunTime) {
    stun.Add(*this, FartStunTime, {agent, {}, {}, kSpeedAfterStun}, stuneado);
}

// ------------------------------------------------------------------------------------ time stop

void WheelChairBoss::TimeStopStart() { freeze.Begin(agent, animator); }

void WheelChairBoss::TimeStopEnd() {
    // The freeze begins a frame after the clock starts, so one still pending has to be called off
    // when the clock ends first.
    freeze.Cancel();
    if (animator) animator->speed = 1.f;
    if (!agent || !agent->Enabled()) return;
    agent->updateUpAxis = true;
    // A slam in the air keeps the body to itself until it lands, and a dash its heading.
    if (isJumping) return;
    BossFreeze::Release(agent, animator);
    // Set after Release so that this value is the one that stands: a dash in progress keeps its
    // heading until DashRoutine turns rotation back on.
    agent->updateRotation = !isDashing;
    agent->Warp(transform().Position());
    // The warp comes first, then the walk to the firing place is ordered again, since
    // MoveToShootPlace is still waiting to arrive. The cached point is not cleared after a walk,
    // so the flag decides whether it still applies.
    if (isMovingToShootPos && cachedShootDestination != eng::vec3(0.f)) agent->SetDestination(cachedShootDestination);
    else agent->ResetPath();
}

// ------------------------------------------------------------------------------------ death

void WheelChairBoss::Die() {
    sightRange = 0.f;
    if (agent) agent->SetEnabled(false);
    Cambiar();
}

// Both scheduled deaths do the same: TakeDamage schedules this one and TakeDamageByHit the other.
void WheelChairBoss::DestroyEnemy() { Die(); }
void WheelChairBoss::DestroyEnemyByHit() { Die(); }

// Kills at once, without touching health or raising OnHealthChanged. The isDead test comes before
// the blood, so a boss already dead does not bleed again.
void WheelChairBoss::DestroyByChain() {
    if (isDead) return;
    if (bloodEffect) {
        const eng::vec3 at = ImpactPos ? ImpactPos->transform().Position() : transform().Position();
        world().Instantiate(bloodEffect, at, transform().Rotation());
    }
    Die();
}

void WheelChairBoss::Cambiar() {
    if (isDead) return;
    // Set before the mission is told, so a call that leads back here during DoneMission returns at
    // once.
    isDead = true;
    // The leading :: is needed because the member of the same name hides the class.
    if (::Level21Controller* mission = Level21Controller.Get()) mission->DoneMission();
    else eng::Log::Warning("WheelChairBoss on ", gameObject().Path(), ": no Level21Controller, the level is not completed");
    const eng::vec3 at = transform().Position();
    const eng::quat rotation = transform().Rotation();
    // Parts left unset in the scene are skipped, and the others all appear at the boss's position
    // with its rotation.
    for (const eng::Prefab* part : {&ExplosionEffect, &LeftHandPrefab, &RightLegPrefab, &BodyPrefab, &Bone1Prefab, &Bone2Prefab, &EyePrefab})
        if (*part) world().Instantiate(*part, at, rotation);
    world().Destroy(Object());
    // The markers are separate objects that a skill routine normally removes at its end. A boss
    // killed in mid-skill would leave them behind, so they are removed here as well.
    for (eng::ObjectRef* marker : {&dashRange, &jumpRange}) {
        if (*marker) world().Destroy(*marker);
        *marker = {};
    }
    ReportProgress(AchievementType::DefeatEnemies);
}
