/*
 * Runs a boss that senses the player and then picks what to do each frame: chase, strike, leap,
 * patrol or stand. Strike and leap only set an animation trigger here; the model's animation
 * events call back to deal the blow or to start the glide, which takes the body away from the
 * agent until it lands. Leap, stun, time stop and death all write to the same agent, and
 * ResetAllStates puts it and the animator back in order. Every death method passes DeathHead
 * first, which lets one through, and finishes in DeathTail.
 */
#include "game/bosses/BossScript.h"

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
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/bosses/BossPatrol.h"
#include "game/bosses/BossReport.h"
#include "game/core/AchievementManager.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"
#include "game/missions/Level2Controller.h"
#include "game/missions/WinPanelUI.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

// Both events are static and carry no argument: a listener hears of any boss of this class and
// can't tell which one died.
eng::Event<> BossScript::OnEnemyDeath;
eng::Event<> BossScript::OnEnemyDeathByBombRemoteControl;

namespace {
constexpr float kStrikeTime = 0.9f;           // s a strike keeps the boss busy
constexpr float kFirstJumpDelay = 2.f;        // s after the start before the first leap
constexpr float kPatrolRange = 20.f;          // m, while the player stands on its head
constexpr float kPatrolRayDistance = 7.f;     // m
constexpr float kLandingProbeHeight = 2.f;    // m above the player
constexpr float kLandingProbeLength = 20.f;   // m down
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

void BossScript::Register(eng::TypeRegistry& registry) {
    using B = BossScript;
    registry.Add<B>("BossScript")
        .Field("Player", &B::Player)
        .Field("WhatIsGround", &B::WhatIsGround)
        .Field("WhatIsPlayer", &B::WhatIsPlayer)
        .Field("Health", &B::Health)
        .Field("SightRange", &B::SightRange)
        .Field("StopPatrolingDistance", &B::StopPatrolingDistance)
        .Field("Damage", &B::Damage)
        .Field("AttackCheckPoint", &B::AttackCheckPoint)
        .Field("NormalAttackRange", &B::NormalAttackRange)
        .Field("UpperPos", &B::UpperPos)
        .Field("CheckMaxDistance", &B::CheckMaxDistance)
        .Field("AutoPatrol", &B::AutoPatrol)
        .Field("Attack1SFX", &B::Attack1SFX)
        .Field("Attack2SFX", &B::Attack2SFX)
        .Field("CanDropItem", &B::CanDropItem)
        .Field("DropItem", &B::DropItem)
        .Field("DropItemSpawnPosY", &B::DropItemSpawnPosY)
        .Field("PlayDieAnimationOnDeath", &B::PlayDieAnimationOnDeath)
        .Field("CarryingObject", &B::CarryingObject)
        .Field("LeftHandPrefab", &B::LeftHandPrefab)
        .Field("RightLegPrefab", &B::RightLegPrefab)
        .Field("BodyPrefab", &B::BodyPrefab)
        .Field("Bone1Prefab", &B::Bone1Prefab)
        .Field("Bone2Prefab", &B::Bone2Prefab)
        .Field("EyePrefab", &B::EyePrefab)
        .Field("ExplosionEffect", &B::ExplosionEffect)
        .Field("BloodEffect", &B::BloodEffect)
        .Field("StunParticleSystem", &B::StunParticleSystem)
        .Field("Skill1AttackRange", &B::Skill1AttackRange)
        .Field("Skill2AttackRange", &B::Skill2AttackRange)
        .Field("AttackCD", &B::AttackCD)
        .Field("JumpCD", &B::JumpCD)
        .Field("JumpDuration", &B::JumpDuration)
        .Field("JumpLandRadius", &B::JumpLandRadius)
        .Field("JumpDamage", &B::JumpDamage)
        .Field("JumpRangePrefab", &B::JumpRangePrefab)
        .Field("JumpRangeSpawnPos", &B::JumpRangeSpawnPos)
        .Field("Level2Controller", &B::Level2Controller)
        .Field("JumpModel", &B::JumpModel)
        .Field("JumpArcHeight", &B::JumpArcHeight)
        .Field("IsAttacking", &B::IsAttacking)
        .Field("isJumping", &B::isJumping)
        .Field("IsStunning", &B::IsStunning)
        .Field("IsTimeStop", &B::IsTimeStop)
        .Field("attackCDTimer", &B::attackCDTimer)
        .Field("jumpCDTimer", &B::jumpCDTimer)
        .Method("TakeDamage", &B::TakeDamage)
        .Method("TakeDamageByBombRemoteControl", &B::TakeDamageByBombRemoteControl)
        .Method("TakeDamageByHit", &B::TakeDamageByHit)
        .Method("TakeDamageByChainsaw", &B::TakeDamageByChainsaw)
        .Method("TakeDamageByHat", &B::TakeDamageByHat)
        .Method("StunByPedo", &B::StunByPedo)
        .Method("DestroyByChain", &B::DestroyByChain)
        .Method("DealDamage", &B::DealDamage)
        .Method("StartJumpAttack", &B::StartJumpAttack)
        .Method("ResetAttack", &B::ResetAttack)
        .Method("DestroyEnemy", &B::DestroyEnemy)
        .Method("DestroyEnemyByHit", &B::DestroyEnemyByHit)
        .Method("StopTargetingPlayer", &B::StopTargetingPlayer)
        .Method("TimeStopStart", &B::TimeStopStart)
        .Method("TimeStopEnd", &B::TimeStopEnd)
        .Method("ResetAllStates", &B::ResetAllStates);
}

// ------------------------------------------------------------------------------------ wake-up

void BossScript::OnCreate() {
    winning = WinPanelUI::OnPlayerWinning.Subscribe([this] { StopTargetingPlayer(); });
}

void BossScript::OnDestroy() { winning.Reset(); }

void BossScript::OnStart() {
    // The patrol's random points are drawn around this spot, not around wherever the boss has got
    // to.
    startWalkPoint = transform().Position();
    if (Player) movement = Player->GetComponent<PlayerController>();
    rb = GetComponent<eng::Rigidbody>();
    // Without a PlayerController the boss hears no clock and, since Sense then clears its range
    // flags, neither chases nor attacks.
    if (movement) {
        clockStart = movement->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
        clockEnd = movement->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
    }
    animator = GetComponentInChildren<eng::Animator>();
    Agent = GetComponent<eng::NavMeshAgent>();
    IsStunning = false;
    // Both the end of a stun and ResetAllStates restore this speed, so it has to be read before
    // anything sets the agent's speed to 0.
    if (Agent) defaultSpeed = Agent->speed;
    else eng::Log::Warning("BossScript on ", gameObject().Path(), ": no NavMeshAgent, it will not move");
    hitFlash = GetComponent<HitFlash>();
    impulseSource = GetComponent<eng::ImpulseSource>();
    jumpCDTimer = kFirstJumpDelay;
    // The leap sets the model's height relative to this one, so the model must be at rest when it
    // is read.
    if (JumpModel) modelRestY = JumpModel->LocalPosition().y;
}

// ------------------------------------------------------------------------------------ every frame

bool BossScript::OnMesh() const { return Agent && Agent->Enabled() && Agent->IsOnNavMesh(); }

void BossScript::OnUpdate() {
    if (IsTimeStop) {
        // With updatePosition off, the agent's own position could drift from the body. Pinning it
        // each frozen frame keeps the body from jumping when the stop ends. The early return also
        // holds both cooldowns where they are.
        if (Agent) Agent->SetNextPosition(transform().Position());
        return;
    }
    Sense();
    Decide();
}

void BossScript::Sense() {
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    const auto mask = uint32_t(WhatIsPlayer);
    PlayerInSightRange = physics.CheckSphere(self, SightRange, mask);
    PlayerInJumpRange = physics.CheckSphere(self, Skill2AttackRange, mask);
    PlayerInAttackRange = physics.CheckSphere(self, Skill1AttackRange, mask);
    isPlayerOver = physics.CheckSphere(self + eng::vec3(0.f, UpperPos, 0.f), CheckMaxDistance, mask);

    // It keeps turning to the player after the win: only its attacks stop.
    if (!isJumping && Player) {
        eng::vec3 toPlayer = Player->Position() - self;
        toPlayer.y = 0.f;
        // A player straight overhead leaves a zero vector once y is dropped, and normalizing that
        // would give an invalid rotation.
        if (glm::length(toPlayer) > 1e-5f) transform().SetRotation(eng::math::LookRotation(glm::normalize(toPlayer)));
    }

    // With all three flags cleared, Decide falls through to its last branch, where a range above 0
    // means patrol and 0 means stand still.
    if ((movement && isPlayerOver) || AutoPatrol) {
        PlayerInSightRange = PlayerInJumpRange = PlayerInAttackRange = false;
        WalkPointRange = kPatrolRange;
        WalkPointRayCastDistance = kPatrolRayDistance;
    } else {
        WalkPointRange = WalkPointRayCastDistance = 0.f;
    }
    // Keeps Decide away from ChaseOrStand, which uses movement without a check and is reached only
    // with PlayerInSightRange set.
    if (!movement) PlayerInSightRange = PlayerInJumpRange = PlayerInAttackRange = false;
}

void BossScript::Decide() {
    // With the default ranges of 6, 50 and 60 m, a player 55 m away is chased, one at 30 m is
    // leapt at and one at 4 m is struck, as far as the cooldowns allow.
    if (PlayerInSightRange && !PlayerInJumpRange) {
        if (Able()) ChaseOrStand();
    } else if (PlayerInSightRange && PlayerInJumpRange) {
        if (Able() && !isJumping) {
            if (PlayerInAttackRange) {
                // Ready means strictly below 0. The timer starts at 0, so the boss can't strike in
                // its first frame; the countdown further down takes it below 0 for the next one.
                if (attackCDTimer < 0.f) {
                    HaltAgent();
                    Bonk();
                } else {
                    ChaseOrStand();
                }
            } else if (jumpCDTimer < 0.f) {
                HaltAgent();
                JumpAttack();
            } else {
                ChaseOrStand();
            }
        }
    }
    // Counts down during a stun or a strike too, and stops once below 0.
    if (attackCDTimer >= 0.f) attackCDTimer -= world().time().deltaTime;
    if (jumpCDTimer >= 0.f) jumpCDTimer -= world().time().deltaTime;

    if (!PlayerInSightRange && !PlayerInJumpRange && Able() && !isJumping) {
        if (WalkPointRange > 0.f) Patrol();
        else StandStill();
    }
}

void BossScript::ChaseOrStand() {
    const eng::vec3 target = movement->transform().Position();
    // A player who can't be reached makes the boss stand where it is instead of pressing against
    // an obstacle.
    if (!CanReachTargetWithoutCollider(target)) {
        StandStill();
        return;
    }
    // An unchanged destination isn't sent again, so a player who stands still causes no new
    // request every frame.
    if (OnMesh() && Agent->Destination() != target) Agent->SetDestination(target);
}

// Released only by the end of a time stop and at death: between attacks the boss closes in by leaping.
void BossScript::HaltAgent() {
    if (!Agent) return;
    Agent->SetVelocity(eng::vec3(0.f));
    Agent->isStopped = true;
    Agent->ResetPath();
}

void BossScript::StandStill() {
    // Sends the agent to where it already stands and leaves isStopped alone, so a later chase
    // needs no release.
    if (OnMesh()) Agent->SetDestination(transform().Position());
}

// ------------------------------------------------------------------------------------ patrol

void BossScript::Patrol() {
    // The braces fill Wander by position, so reordering its fields would silently mix up these
    // values. StopPatrolingDistance ends up as reachedWithin.
    boss_patrol::AroundStart(*this, Agent, WalkPoint, WalkPointSet,
                             {startWalkPoint, WalkPointRange, WalkPointRayCastDistance, StopPatrolingDistance, uint32_t(WhatIsGround)});
}

bool BossScript::CanReachTargetWithoutCollider(eng::vec3 target) const {
    // A path to a point in mid-air may not come out complete, so a jumping player counts as
    // reachable and the boss doesn't halt at each hop.
    if (movement && !movement->CheckGrounded()) return true;
    if (!OnMesh()) return false;
    return world().GetModule<eng::NavMeshWorld>().CalculatePath(Agent->NextPosition(), target).status ==
           eng::NavPathStatus::Complete;
}

// ------------------------------------------------------------------------------------ strike

void BossScript::Bonk() {
    StandStill();
    if (alreadyAttacked) return;
    // Makes Able false until ResetAttack, which keeps Decide from starting anything else during
    // the strike. The harm itself comes from DealDamage, at the animation event.
    IsAttacking = true;
    if (animator) animator->SetTrigger("Attack");
    alreadyAttacked = true;
    // The cooldown starts together with the strike, so the longer of the two sets the pace: with
    // an AttackCD of 0.5 s the 0.9 s strike time rules, with 2 s the cooldown does.
    attackCDTimer = AttackCD;
    Invoke(&BossScript::ResetAttack, kStrikeTime);
}

void BossScript::ResetAttack() {
    alreadyAttacked = false;
    IsAttacking = false;
}

void BossScript::DealDamage() {
    const eng::vec3 center = AttackCheckPoint ? AttackCheckPoint->Position() : transform().Position();
    // Tested when the blow lands and not when the strike begins, so a player who has left the
    // sphere by then takes nothing.
    if (!world().GetModule<eng::PhysicsWorld>().CheckSphere(center, NormalAttackRange, uint32_t(WhatIsPlayer))) return;
    if (auto& sound = eng::Random::Range(0, 2) == 0 ? Attack1SFX : Attack2SFX) sound->Play();
    if (!movement) return;   // after the win
    const eng::vec3 dir = DamageDispatch::DirectionFrom(transform().Position(), movement->transform().Position());
    // The cast drops the fraction: a Damage of 12.7 takes 12.
    movement->TakeDamage(float(int(Damage)), dir);
}

// ------------------------------------------------------------------------------------ leap

void BossScript::JumpAttack() {
    if (isJumping) return;
    if (animator) animator->SetTrigger("Jump");
    // Set during the wind-up already, before the glide, so the boss stops turning and starts no
    // strike. Only the end of JumpRoutine clears it in this code, so the clip's event must arrive
    // before the boss can attack again.
    isJumping = true;
}

void BossScript::StartJumpAttack() { StartRoutine(JumpRoutine()); }

eng::Routine BossScript::JumpRoutine() {
    JumpDamagedPlayer = false;
    // From here the routine moves the body itself; an agent still updating position would pull it
    // back to its own place.
    if (Agent) {
        Agent->isStopped = true;
        Agent->ResetPath();
        Agent->updatePosition = false;
        Agent->updateRotation = false;
    }
    const eng::vec3 start = transform().Position();
    // The landing point is fixed now and doesn't follow the player, who can run out of the marked
    // spot during the glide.
    eng::vec3 landing = Player ? Player->Position() : start;
    // The probe starts 2 m above the player and so reaches 18 m below him, which puts the landing
    // on the ground even when he is in the air. On a miss his own position is used.
    if (auto hit = world().GetModule<eng::PhysicsWorld>().Raycast(landing + eng::vec3(0.f, kLandingProbeHeight, 0.f),
                                                                    {0.f, -1.f, 0.f}, kLandingProbeLength, uint32_t(WhatIsGround)))
        landing = hit->point;
    if (JumpRangePrefab) {
        const float markerY = JumpRangeSpawnPos ? JumpRangeSpawnPos->Position().y : landing.y;
        jumpRange = world().Instantiate(JumpRangePrefab, {landing.x, markerY, landing.z}, kUnrotated);
    }

    float timer = 0.f;
    // A JumpDuration of 0 skips the loop, and with it the division, and the boss lands at once.
    while (timer < JumpDuration) {
        if (IsTimeStop) {   // held where it hangs; the glide goes on after the stop
            co_await eng::NextFrame{};
            continue;
        }
        const float t = std::clamp(timer / JumpDuration, 0.f, 1.f);
        const eng::vec3 at = start + (landing - start) * t;
        // The body moves only in the plane and keeps its height until the landing; the arc is
        // drawn by the model alone.
        transform().SetPosition({at.x, transform().Position().y, at.z});
        // A parabola that is 0 at both ends and peaks halfway: with a JumpArcHeight of 3, t = 0.25
        // lifts the model 2.25 m and t = 0.5 the full 3 m.
        SetModelLift(4.f * JumpArcHeight * t * (1.f - t));
        timer += world().time().deltaTime;
        co_await eng::NextFrame{};
    }

    RemoveMarker();
    // The last step of the loop has t below 1, so the body still has to be set on the exact point.
    // This must come before LandingDamage, which measures from the body.
    transform().SetPosition(landing);
    SetModelLift(0.f);
    if (impulseSource) impulseSource->GenerateImpulse();
    LandingDamage();
    if (Agent) {
        Agent->updatePosition = true;
        Agent->updateRotation = true;
        // The agent took no part in the glide, so its own position has to be brought to the body
        // now that it steers again.
        Agent->Warp(transform().Position());
    }
    isJumping = false;
    // Counted from the landing, not from the take-off as the strike's cooldown is, so the flight
    // time comes on top.
    jumpCDTimer = JumpCD;
}

void BossScript::LandingDamage() {
    // A boss that died in the air lands without harm.
    if (JumpDamagedPlayer || isDead) return;
    for (auto& c : world().GetModule<eng::PhysicsWorld>().OverlapSphere(transform().Position(), JumpLandRadius,
                                                                          uint32_t(WhatIsPlayer))) {
        // Colliders whose own object has no PlayerController are passed over. The first that has
        // one takes the hit and ends the search, so a player with several colliders is hurt once.
        if (!c) continue;
        auto player = c->gameObject().GetComponent<PlayerController>();
        if (!player) continue;
        player->TakeDamage(float(int(JumpDamage)), DamageDispatch::DirectionFrom(transform().Position(), c->transform().Position()));
        JumpDamagedPlayer = true;
        return;
    }
}

void BossScript::SetModelLift(float lift) {
    if (!JumpModel || JumpArcHeight <= 0.f) return;
    eng::vec3 p = JumpModel->LocalPosition();
    // Built on the rest height and not on the current one, so lifts don't add up over the frames
    // and a lift of 0 puts the model back.
    p.y = modelRestY + lift;
    JumpModel->SetLocalPosition(p);
}

void BossScript::RemoveMarker() {
    if (jumpRange) world().Destroy(jumpRange);
    // Clearing the handle makes a second call do nothing, which matters because both the landing
    // and the deaths call this.
    jumpRange = {};
}

// ------------------------------------------------------------------------------------ damage intake

void BossScript::Intake(float damage, bool blood) {
    // Health has no floor and death isn't checked: 10 health and a hit of 25 give -15, and the
    // listeners receive 10 and -15.
    const float old = Health;
    Health -= damage;
    if (OnHealthChanged.HasListeners()) OnHealthChanged.Raise(old, Health);
    if (hitFlash) hitFlash->HitFlashEffect();
    if (blood && BloodEffect) world().Instantiate(BloodEffect, transform().Position(), transform().Rotation());
}

void BossScript::TakeDamage(int damage) {
    Intake(float(damage), false);
    // The death is scheduled, not run inside the hit. Several lethal hits can schedule several
    // deaths, and DeathHead turns away all but the first to run.
    if (Health <= 0.f) Invoke(&BossScript::DestroyEnemy, 0.f);
}

void BossScript::TakeDamageByBombRemoteControl(int damage) {
    Intake(float(damage), false);
    if (Health <= 0.f) {
        if (!remoteDeathRaised && OnEnemyDeathByBombRemoteControl.HasListeners()) OnEnemyDeathByBombRemoteControl.Raise();
        // Set even when nobody listens, so this event belongs to the first lethal remote bomb hit
        // only. It is raised at the hit, ahead of the scheduled death.
        remoteDeathRaised = true;
        Invoke(&BossScript::DestroyEnemy, 0.f);
    }
}

void BossScript::TakeDamageByHit(float damage) {
    Intake(damage, true);
    // Hits, chainsaw and hat lead to this death, which can leave the body for its die animation;
    // the other two damage methods schedule DestroyEnemy, with its explosion.
    if (Health <= 0.f) Invoke(&BossScript::DestroyEnemyByHit, 0.f);
}

void BossScript::TakeDamageByChainsaw(int damage) { TakeDamageByHit(float(damage)); }
void BossScript::TakeDamageByHat(int damage) { TakeDamageByHit(float(damage)); }

// ------------------------------------------------------------------------------------ fart stun

void BossScript::StunByPedo(float fartStunTime) {
    if (isJumping) return;   // out of reach in the air: no stun, no progress
    if (stunRoutine) {
        // Lengthens the running stun and starts no second routine: with 1 s left, a fart of 3 s
        // makes it 4 s.
        stunTimeLeft += fartStunTime;
    } else {
        stunTimeLeft = fartStunTime;
        stunRoutine = StartRoutine(StunRoutine());
    }
    ReportProgress(AchievementType::UsingFartStunEnemies);
}

eng::Routine BossScript::StunRoutine() {
    IsStunning = true;
    // Uses the speed and not isStopped, which the attacks and the time stop write to.
    if (Agent) Agent->speed = 0.f;
    if (animator) animator->SetBool("Stun", true);
    if (StunParticleSystem) StunParticleSystem->Play();
    while (stunTimeLeft > 0.f) {
        stunTimeLeft -= world().time().deltaTime;
        co_await eng::NextFrame{};
    }
    if (Agent) Agent->speed = defaultSpeed;
    if (StunParticleSystem) StunParticleSystem->Stop();
    if (animator) animator->SetBool("Stun", false);
    IsStunning = false;
    // An id left behind would make the next fart add time to a routine that has ended, and the
    // boss would not be stunned.
    stunRoutine.reset();
}

// ------------------------------------------------------------------------------------ time stop

void BossScript::TimeStopStart() {
    IsTimeStop = true;
    if (animator) animator->SetEnabled(false);
    if (rb) rb->SetVelocity(eng::vec3(0.f));
    if (Agent) {
        Agent->isStopped = true;
        // The agent gives up the body here, and OnUpdate keeps its position on the body until
        // TimeStopEnd hands control back.
        Agent->updatePosition = false;
        Agent->updateRotation = false;
        Agent->SetNextPosition(transform().Position());
    }
}

void BossScript::TimeStopEnd() {
    IsTimeStop = false;
    ResetAllStates();
}

void BossScript::ResetAllStates() {
    // Ends a strike or stun outright rather than resuming it, so a boss stunned before a time stop
    // comes out of it awake. The cooldown timers keep their values.
    alreadyAttacked = IsAttacking = IsStunning = false;
    stunTimeLeft = 0.f;
    // A stopped routine never reaches its closing lines, so the speed, particles and animator flag
    // they would restore are put back below.
    if (stunRoutine) StopRoutine(*stunRoutine);
    stunRoutine.reset();
    if (Agent) {
        Agent->isStopped = false;
        // A leap in the air keeps the body to itself until it lands.
        Agent->updatePosition = !isJumping;
        Agent->updateRotation = !isJumping;
        Agent->speed = defaultSpeed;
    }
    if (StunParticleSystem) StunParticleSystem->Stop();
    if (animator) {
        animator->SetEnabled(true);
        animator->SetBool("Stun", false);
    }
}

// Only the controller is dropped: Sense then clears the range flags and DealDamage harms nobody.
// The Player transform stays, which is what the turning uses.
void BossScript::StopTargetingPlayer() { movement = {}; }

// ------------------------------------------------------------------------------------ death

bool BossScript::DeathHead() {
    if (isDead) return false;
    if (OnEnemyDeath.HasListeners()) OnEnemyDeath.Raise();
    // Lifts a time stop still in force, and the reset switches the animator back on, so a body
    // that outlives its death by a moment isn't left frozen.
    IsTimeStop = false;
    ResetAllStates();
    isDead = true;
    if (Agent) {
        // Has to follow ResetAllStates, which sets isStopped to false.
        Agent->isStopped = true;
        Agent->SetVelocity(eng::vec3(0.f));
    }
    if (CarryingObject) CarryingObject->SetActive(false);
    if (CanDropItem && DropItem)
        world().Instantiate(DropItem, transform().Position() + eng::vec3(0.f, DropItemSpawnPosY, 0.f), kUnrotated);
    return true;
}

void BossScript::DeathTail() {
    // The leading :: is needed because the member of the same name hides the class here.
    if (::Level2Controller* mission = Level2Controller.Get()) mission->DoneMission();
    ReportProgress(AchievementType::DefeatEnemies);
}

void BossScript::SpawnGibs() {
    const eng::vec3 at = transform().Position();
    const eng::quat rotation = transform().Rotation();
    // The gibs all appear at the body's own position and rotation, and empty prefab slots are
    // skipped.
    for (const eng::Prefab* gib : {&LeftHandPrefab, &RightLegPrefab, &BodyPrefab, &Bone1Prefab, &Bone2Prefab, &EyePrefab})
        if (*gib) world().Instantiate(*gib, at, rotation);
}

void BossScript::DestroyEnemy() {
    if (!DeathHead()) return;
    RemoveMarker();
    // The spawns below still read this transform, so they rely on the object staying usable until
    // this call is over.
    world().Destroy(Object());
    if (ExplosionEffect) world().Instantiate(ExplosionEffect, transform().Position(), transform().Rotation());
    SpawnGibs();
    DeathTail();
}

void BossScript::DestroyEnemyByHit() {
    if (!DeathHead()) return;
    if (PlayDieAnimationOnDeath) {
        // The body stays 1 s longer and throws no gibs. A leap that lands in that time does no
        // harm, since LandingDamage checks isDead.
        world().Destroy(Object(), 1.f);
    } else {
        RemoveMarker();
        world().Destroy(Object());
        SpawnGibs();
    }
    DeathTail();
}

void BossScript::DestroyByChain() {
    // Kills whatever the health is, and within the call rather than by schedule. The body leaves
    // an upper and a lower part in place of the gibs.
    if (!DeathHead()) return;
    if (BloodEffect) world().Instantiate(BloodEffect, transform().Position(), transform().Rotation());
    if (auto upper = GetComponentInChildren<InstanciadorPartes>(true)) upper->InstantiateUpperPart();
    if (auto lower = GetComponentInChildren<InstanciaPartesAbajo>(true)) lower->InstantiateLowerPart();
    world().Destroy(Object());
    RemoveMarker();
    DeathTail();
}
