/*
 * Runs an arena bot: each frame it picks a target, walks to it on the navigation mesh, fights, and
 * fires whatever equipment its loadout gave it. currentState says where the bot wants to go, while
 * currentMoveMode says what moves its body: the agent, or the arc of a jump, a jetpack flight or a
 * link crossing. An arc may begin only from NavMesh mode and hands control back to it on landing.
 * Damage, stun, time stop and the final freeze cut across both, mainly through flags that OnUpdate
 * and its helpers test.
 */
#include "game/arena/FakePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/arena/MedkitSpawner.h"
#include "game/arena/PVPManager.h"
#include "game/arena/PortalManager.h"
#include "game/arena/teleporter.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/PauseMenu.h"
#include "game/missions/props/MedikitController.h"
#include "game/player/Bonk.h"
#include "game/player/Character.h"
#include "game/player/DamageDispatch.h"
#include "game/player/EquipmentLaunch.h"
#include "game/player/EquipmentModels.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/PlayerShoot.h"
#include "game/player/PvpTimeStopController.h"
#include "game/player/SombreroHectorLanza.h"
#include "game/player/WheelChair.h"

using eng::vec3;

namespace {
constexpr float kKillReward = 100.f;            // coins for the human who finishes a bot
constexpr float kExplosionRadius = 14.f;        // m
constexpr float kChainsawSweepRadius = 9.5f;    // m
constexpr float kShotImpulse = 32.f;
constexpr float kMinigunReach = 50.f;           // m
// A chance of 0.002 per frame means 500 frames on average between launches, a little over eight
// seconds at 60 frames a second.
constexpr float kJetpackChance = 0.002f;        // per frame
constexpr float kLinkLandingSearch = 1.f;       // m around a link's end
// The scalar part comes first in this constructor, so this is the identity rotation.
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
const vec3 kUp(0.f, 1.f, 0.f);

float Uniform(float low, float high) { return eng::Random::Range(low, high); }
// The integer Range leaves out its upper bound, hence the +1: WholeSeconds(3, 10) gives 3, 4 and
// so on up to 10, without fractions.
float WholeSeconds(int low, int high) { return float(eng::Random::Range(low, high + 1)); }

// Drops the height so that directions lie on the ground plane. The result may be zero, so callers
// test its length before they make a heading of it.
vec3 Flat(vec3 v) {
    v.y = 0.f;
    return v;
}
} // namespace

void FakePlayer::Register(eng::TypeRegistry& registry) {
    using F = FakePlayer;
    // These numbers are tied by hand to the enumerators' values, so a change to either enum needs
    // the same change here.
    registry.AddEnum<State>({{"Idle", 0}, {"MoveToPoint", 1}, {"FollowTarget", 2}, {"RandomRoam", 3}, {"SeekMedkit", 4}, {"GoToPortal", 5}});
    registry.AddEnum<MovementMode>({{"NavMesh", 0}, {"Jump", 1}, {"Jetpack", 2}, {"OffMeshLink", 3}});
    auto type = registry.Add<F>("FakePlayer");
    type.Field("currentState", &F::currentState);
    type.Field("agent", &F::agent);
    type.Field("moveSpeed", &F::moveSpeed);
    type.Field("target", &F::target);
    type.Field("attackRange", &F::attackRange);
    type.Field("attackTimer", &F::attackTimer);
    type.Field("TargetInAttackRange", &F::TargetInAttackRange);
    type.Field("findTargetInterval", &F::findTargetInterval);
    type.Field("findTargetTimer", &F::findTargetTimer);
    type.Field("lostPathTimer", &F::lostPathTimer);
    type.Field("lostPathThreshold", &F::lostPathThreshold);
    type.Field("currentPortal", &F::currentPortal);
    type.Field("roamRadius", &F::roamRadius);
    type.Field("roamInterval", &F::roamInterval);
    type.Field("roamTimer", &F::roamTimer);
    type.Field("currentMoveMode", &F::currentMoveMode);
    type.Field("isGrounded", &F::isGrounded);
    type.Field("groundCheckDistance", &F::groundCheckDistance);
    type.Field("groundLayer", &F::groundLayer);
    type.Field("jumpHeight", &F::jumpHeight);
    type.Field("jumpDuration", &F::jumpDuration);
    type.Field("jumpTimer", &F::jumpTimer);
    type.Field("isJumping", &F::isJumping);
    type.Field("jumpTime", &F::jumpTime);
    type.Field("jetpackHeight", &F::jetpackHeight);
    type.Field("jetpackDuration", &F::jetpackDuration);
    type.Field("isJetpacking", &F::isJetpacking);
    type.Field("jetpackTime", &F::jetpackTime);
    type.Field("startPos", &F::startPos);
    type.Field("jetpackFadeSpeed", &F::jetpackFadeSpeed);
    type.Field("jetpackTargetVolume", &F::jetpackTargetVolume);
    type.Field("TraverseRotationSpeed", &F::TraverseRotationSpeed);
    type.Field("TraverseEndPointY", &F::TraverseEndPointY);
    type.Field("hitOffset", &F::hitOffset);
    type.Field("hitReturnSpeed", &F::hitReturnSpeed);
    type.Field("fartImpulse", &F::fartImpulse);
    type.Field("fartImpulseDamp", &F::fartImpulseDamp);
    type.Field("IsStunned", &F::IsStunned);
    type.Field("stunTimer", &F::stunTimer);
    type.Field("StunFX", &F::StunFX);
    type.Field("IsTimeStopped", &F::IsTimeStopped);
    type.Field("savedJumpTime", &F::savedJumpTime);
    type.Field("savedJetpackTime", &F::savedJetpackTime);
    type.Field("isFrozen", &F::isFrozen);
    type.Field("IsWaitingForEndGameUI", &F::IsWaitingForEndGameUI);
    type.Field("JumpFX", &F::JumpFX);
    type.Field("JumpFXSpawnPos", &F::JumpFXSpawnPos);
    type.Field("JumpAS", &F::JumpAS);
    type.Field("JetpackAS", &F::JetpackAS);
    type.Field("JetpackFX", &F::JetpackFX);
    type.Field("animator", &F::animator);
    type.Field("Health", &F::Health);
    type.Field("IsInvincible", &F::IsInvincible);
    type.Field("playerInvincible", &F::playerInvincible);
    type.Field("attackCooldown", &F::attackCooldown);
    type.Field("attackIndex", &F::attackIndex);
    type.Field("comboResetTime", &F::comboResetTime);
    type.Field("comboTimer", &F::comboTimer);
    type.Field("damage", &F::damage);
    type.Field("attackPoint", &F::attackPoint);
    type.Field("attackRadius", &F::attackRadius);
    type.Field("IsAttacking", &F::IsAttacking);
    type.Field("ImpactFX", &F::ImpactFX);
    type.Field("hitPushDistance", &F::hitPushDistance);
    type.Field("stunDuration", &F::stunDuration);
    type.Field("fartTimer", &F::fartTimer);
    type.Field("fartRange", &F::fartRange);
    type.Field("fartStunTime", &F::fartStunTime);
    type.Field("fartImpulseForce", &F::fartImpulseForce);
    type.Field("fartFX", &F::fartFX);
    type.Field("FartAS", &F::FartAS);
    type.Field("HitSFX", &F::HitSFX);
    type.Field("Attack1AS", &F::Attack1AS);
    type.Field("Attack2AS", &F::Attack2AS);
    type.Field("Attack3AS", &F::Attack3AS);
    type.Field("IsBonking", &F::IsBonking);
    type.Field("EquipmentModelList", &F::EquipmentModelList);
    type.Field("unlockedEquipmentList", &F::unlockedEquipmentList);
    type.Field("Character", &F::Character);
    type.Field("WheelChair", &F::WheelChair);
    type.Field("BonkSkillCD", &F::BonkSkillCD);
    type.Field("PistolSkillCD", &F::PistolSkillCD);
    type.Field("BombRemoteControllerCD", &F::BombRemoteControllerCD);
    type.Field("ClockSkillCD", &F::ClockSkillCD);
    type.Field("BombSkillCD", &F::BombSkillCD);
    type.Field("ChainsawSkillCD", &F::ChainsawSkillCD);
    type.Field("MinigunCD", &F::MinigunCD);
    type.Field("MinigunCheckCD", &F::MinigunCheckCD);
    type.Field("bonkSkillTimer", &F::bonkSkillTimer);
    type.Field("pistolSkillTimer", &F::pistolSkillTimer);
    type.Field("bombRemoteControllerTimer", &F::bombRemoteControllerTimer);
    type.Field("clockSkillTimer", &F::clockSkillTimer);
    type.Field("bombSkillTimer", &F::bombSkillTimer);
    type.Field("chainsawSkillTimer", &F::chainsawSkillTimer);
    type.Field("minigunTimer", &F::minigunTimer);
    type.Field("minigunChecktimer", &F::minigunChecktimer);
    type.Field("BonkComponent", &F::BonkComponent);
    type.Field("BladedHat", &F::BladedHat);
    type.Field("PistolBullet", &F::PistolBullet);
    type.Field("PistolBulletSpawnPoint", &F::PistolBulletSpawnPoint);
    type.Field("PistolBulletSpawnPointRight", &F::PistolBulletSpawnPointRight);
    type.Field("PistolBulletRange", &F::PistolBulletRange);
    type.Field("pistolNumber", &F::pistolNumber);
    type.Field("PistolFX", &F::PistolFX);
    type.Field("PistolFX1", &F::PistolFX1);
    type.Field("PistolAS", &F::PistolAS);
    type.Field("ExplosionDamage", &F::ExplosionDamage);
    type.Field("explosionEffect", &F::explosionEffect);
    type.Field("BombRemoteClickAS", &F::BombRemoteClickAS);
    type.Field("BombRemoteAS", &F::BombRemoteAS);
    type.Field("ImpulseSourceBombRemoteControl", &F::ImpulseSourceBombRemoteControl);
    type.Field("Hat", &F::Hat);
    type.Field("KunglaoHatSpawnPoint", &F::KunglaoHatSpawnPoint);
    type.Field("KunglaoHatMoveSpeed", &F::KunglaoHatMoveSpeed);
    type.Field("KunglaoHatRange", &F::KunglaoHatRange);
    type.Field("BombPrefab", &F::BombPrefab);
    type.Field("BombSpawnPoint", &F::BombSpawnPoint);
    type.Field("movingDropDistance", &F::movingDropDistance);
    type.Field("travelSpeed", &F::travelSpeed);
    type.Field("arcHeight", &F::arcHeight);
    type.Field("ChainsawDamage", &F::ChainsawDamage);
    type.Field("ChainsawAS", &F::ChainsawAS);
    type.Field("ChainsawProjectilePrefab", &F::ChainsawProjectilePrefab);
    type.Field("ChainsawProjectileSpawnPoints", &F::ChainsawProjectileSpawnPoints);
    type.Field("ChainSawProjectileNumber", &F::ChainSawProjectileNumber);
    type.Field("ChainSawProjectileShootingInterval", &F::ChainSawProjectileShootingInterval);
    type.Field("MinigunBullet", &F::MinigunBullet);
    type.Field("MinigunBulletSpawnPoint", &F::MinigunBulletSpawnPoint);
    type.Field("MinigunBulletMoveSpeed", &F::MinigunBulletMoveSpeed);
    type.Field("MinigunBulletRange", &F::MinigunBulletRange);
    type.Field("BulletAmount", &F::BulletAmount);
    type.Field("MinigunInterval", &F::MinigunInterval);
    type.Field("shootedBulletNumber", &F::shootedBulletNumber);
    type.Field("minigunIntervalTimer", &F::minigunIntervalTimer);
    type.Field("isHoldingMinigun", &F::isHoldingMinigun);
    type.Field("MinigunFX", &F::MinigunFX);
    type.Field("MinigunAS", &F::MinigunAS);
    type.Field("MinigunLastAS", &F::MinigunLastAS);
    // The equip flags are set by the loadout alone; they are registered to be read, not for scene data.
    type.Field("equipBaseballBat", &F::equipBaseballBat);
    type.Field("equipPistol", &F::equipPistol);
    type.Field("equipBladedHat", &F::equipBladedHat);
    type.Field("equipBombRemoteControl", &F::equipBombRemoteControl);
    type.Field("equipClock", &F::equipClock);
    type.Field("equipChainsaw", &F::equipChainsaw);
    type.Field("equipBomb", &F::equipBomb);
    type.Field("equipMinigun", &F::equipMinigun);
    type.Field("equipJetpack", &F::equipJetpack);
    type.Method("Jump", &F::Jump);
    type.Method("Jetpack", &F::Jetpack);
    type.Method("FreezeAll", &F::FreezeAll);
    type.Method("Heal", &F::Heal);
    type.Method("DealDamage", &F::DealDamage);
    // A second name for the same operation, so a caller using either name lands the blow.
    type.Method("NormalAttackDealingDamage", &F::DealDamage);
    type.Method("TurnWheelChairTrails", &F::TurnWheelChairTrails);
    type.Method("UpdateEquipment", &F::UpdateEquipment);
    type.Method("KungLaoHatSkill", &F::KungLaoHatSkill);
    type.Method("FindClosestTarget", &F::FindClosestTarget);
    type.Method("Teleport", &F::Teleport);
    type.Method("GoToNearestPortal", &F::GoToNearestPortal);
    // The damage contract's operations, which the attacks reach by name (game/player/ArenaBotCalls.h).
    type.Method("TakeDamage", &F::TakeDamageFromDealer);
    type.Method("ApplyStun", &F::ApplyStun);
}

// Projectiles hit without a direction: they hurt and never push or stun.
void FakePlayer::TakeDamageFromDealer(float amount, vec3 direction, bool fromPlayer) {
    // TakeDamage is overloaded, so Register binds the name to this single entry point, which picks
    // the overload by the length of the direction.
    if (glm::length(direction) > 1e-5f) TakeDamage(amount, direction, fromPlayer);
    else TakeDamage(amount, fromPlayer);
}

// ---------------------------------------------------------------------------------------------- life

void FakePlayer::OnCreate() {
    // The agent is fetched before the time-stop events are subscribed, because their handlers use
    // it.
    agent = GetComponent<eng::NavMeshAgent>();
    timeStopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef caster) { TimeStopStart(caster); });
    timeStopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] { TimeStopEnd(); });
}

// Both handlers capture the raw this pointer, so they must be dropped before the bot goes away, or
// the next time stop would call into a dead object.
void FakePlayer::OnDestroy() {
    timeStopStart.Reset();
    timeStopEnd.Reset();
}

void FakePlayer::OnStart() {
    fartTimer = WholeSeconds(3, 10);
    jumpTimer = Uniform(3.f, 5.f);
    playerInvincible = GetComponent<PlayerInvincible>();
    if (agent) agent->speed = moveSpeed;
    FindClosestTarget();
    if (agent) {
        // The agent only plans. OnUpdate copies its position to the transform, which lets jumps
        // and the jetpack move the body without the agent pulling it back. Links are crossed by
        // CrossLink, so automatic crossing is off too.
        agent->updatePosition = false;
        agent->autoTraverseOffMeshLink = false;
    }
    // Each skill timer starts at its cooldown plus a random extra of up to 2 seconds, or 10 for
    // the clock. A skill with a cooldown of 5 is first tried after 5 to 7 seconds, and bots that
    // start together do not fire in step.
    bonkSkillTimer = Uniform(BonkSkillCD, BonkSkillCD + 2.f);
    pistolSkillTimer = Uniform(PistolSkillCD, PistolSkillCD + 2.f);
    bombRemoteControllerTimer = Uniform(BombRemoteControllerCD, BombRemoteControllerCD + 2.f);
    bombSkillTimer = Uniform(BombSkillCD, BombSkillCD + 2.f);
    chainsawSkillTimer = Uniform(ChainsawSkillCD, ChainsawSkillCD + 2.f);
    minigunTimer = Uniform(MinigunCD, MinigunCD + 2.f);
    clockSkillTimer = Uniform(ClockSkillCD, ClockSkillCD + 10.f);
    // Set before the first update, because TickEquipment may call ThrowHatFakePlayer on this hat
    // from then on.
    if (BladedHat) BladedHat->fakePlayer = Object();
}

// --------------------------------------------------------------------------------------------- frame

void FakePlayer::OnUpdate() {
    const float dt = world().time().deltaTime;
    // While the bot is frozen or time-stopped nothing below runs, so timers, combo and arcs keep
    // their values. The agent is still told where the body is, so the two do not drift apart.
    if (isFrozen || IsTimeStopped) {
        if (AgentOnMesh()) agent->SetNextPosition(Position());
        return;
    }
    // A stunned bot keeps its goal: no medkit is sought or given up until the stun ends.
    if (!IsStunned) MedkitRule();

    attackTimer -= dt;
    findTargetTimer -= dt;
    if (findTargetTimer <= 0.f) {
        // Only these two states may be retargeted by the timer. FindClosestTarget also switches to
        // FollowTarget, which would break off a trip to a medkit or a portal.
        if (currentState == State::Idle || currentState == State::FollowTarget) FindClosestTarget();
        findTargetTimer = findTargetInterval;
    }
    // A pause in the attacks longer than comboResetTime sends the combo back to its first blow.
    if (comboTimer > 0.f) {
        comboTimer -= dt;
        if (comboTimer <= 0.f) attackIndex = 1;
    }
    // Grounding is refreshed first, since AttackTest and FartSkill further down refuse to act in
    // the air.
    CheckGround();
    HandleState(dt);

    AttackTest();
    HandleHitPush(dt);
    HandleStun(dt);
    HandleRandomJump(dt);
    HandleJump(dt);
    HandleJetpack(dt);
    HandleRandomJetpack();
    HandleJetpackSound(dt);
    HandleOffMeshLink();

    // With updatePosition off, this copy is what moves a walking bot. It comes after the handlers
    // above, so a hit push made this frame is included. The other modes skip it because their arcs
    // set the transform themselves.
    if (currentMoveMode == MovementMode::NavMesh && AgentOnMesh()) {
        transform().SetPosition(agent->NextPosition());
        agent->SetNextPosition(Position());
    }

    HandleFartPush(dt);
    fartTimer -= dt;
    // FartSkill restarts the timer itself when it fires. If it refuses, the timer stays at or
    // below zero and the skill is tried again next frame.
    if (fartTimer <= 0.f) FartSkill();
    TickEquipment(dt);
    TickMinigun(dt);
}

vec3 FakePlayer::Position() const { return transform().Position(); }

// The guard for agent calls that need a place on the mesh: a bot that is off it, or whose agent is
// disabled, skips those steps.
bool FakePlayer::AgentOnMesh() const { return agent && agent->Enabled() && agent->IsOnNavMesh(); }

void FakePlayer::StopAgent(bool stopped) {
    if (agent) agent->isStopped = stopped;
}

// The gap is measured from the last destination the agent was given, so small moves add up. A
// target creeping 0.1 m a frame is ignored for two frames and replanned on the third, when the gap
// reaches 0.3.
void FakePlayer::HeadFor(vec3 destination) {
    if (!AgentOnMesh()) return;
    // Asking again for the same place every frame would replan every frame.
    if (agent->HasPath() && glm::length(agent->Destination() - destination) < 0.25f) return;
    agent->SetDestination(destination);
}

void FakePlayer::HeadForTarget() {
    if (target) HeadFor(target->Position());
}

// ------------------------------------------------------------------------------------------ decisions

void FakePlayer::MedkitRule() {
    // Health runs from 0 to 100, so dividing by 100 gives the share to compare. Below the limit a
    // medkit already chosen is kept; otherwise the nearest one becomes the target. With none
    // about, the bot goes back to fighting unless it is on its way to a portal.
    if (Health / 100.f < kMedkitHealthShare) {
        if (IsMedkitTargetValid()) return;
        if (auto medkit = FindClosestMedkit()) {
            // target serves for opponents and medkits alike, so the state has to change with it:
            // AttackTest relies on SeekMedkit to keep the bot from swinging at a medkit.
            target = medkit->transform().Self<eng::Transform>();
            currentState = State::SeekMedkit;
        } else if (currentState != State::GoToPortal) {
            FindClosestTarget();
        }
    } else if (currentState == State::SeekMedkit) {
        // Once health is back at the limit, the bot drops the medkit as its target and returns to
        // the fight.
        FindClosestTarget();
    }
}

// Searches the manager's player list, leaving out this bot, empty entries and objects being
// destroyed. With no manager or nobody left it returns early, and the previous target and state
// stay as they were.
void FakePlayer::FindClosestTarget() {
    PVPManager* manager = PVPManager::Instance.Get();
    if (!manager) return;
    const vec3 self = Position();
    eng::GameObject* best = nullptr;
    float bestDistance = 0.f;
    for (auto& entry : manager->GetPlayerList()) {
        eng::GameObject* other = entry.Get();
        if (!other || other == &gameObject() || other->IsBeingDestroyed()) continue;
        const float d = glm::length(other->transform().Position() - self);
        // The first candidate is taken whatever its distance, so bestDistance needs no huge
        // starting value. On a tie the earlier entry wins.
        if (!best || d < bestDistance) {
            best = other;
            bestDistance = d;
        }
    }
    if (!best) return;
    target = best->transform().Self<eng::Transform>();
    currentState = State::FollowTarget;
}

// Medkits whose objects are switched off are passed over as well as missing ones. An empty result
// means there is nothing to fetch, and the callers then turn to an opponent.
eng::Ref<MedikitController> FakePlayer::FindClosestMedkit() const {
    MedkitSpawner* spawner = MedkitSpawner::Instance.Get();
    if (!spawner) return {};
    const vec3 self = Position();
    eng::Ref<MedikitController> best;
    float bestDistance = 0.f;
    for (auto& medkit : spawner->GetMedikitList()) {
        if (!medkit || !medkit->gameObject().ActiveInHierarchy()) continue;
        const float d = glm::length(medkit->transform().Position() - self);
        if (!best || d < bestDistance) {
            best = medkit;
            bestDistance = d;
        }
    }
    return best;
}

// target may hold a player, so the MedikitController test is what tells a medkit goal from a
// fight. An inactive or dying medkit fails as well, which makes the callers look for another.
bool FakePlayer::IsMedkitTargetValid() const {
    eng::Transform* t = target.Get();
    return t && !t->gameObject().IsBeingDestroyed() && t->gameObject().ActiveInHierarchy() &&
           t->GetComponent<MedikitController>();
}

// Works out a route for the question alone and does not change the one the agent is following.
// Only a complete route counts: one that ends short of the target is treated as lost and feeds
// lostPathTimer in HandleState.
bool FakePlayer::HasPathToTarget(vec3 position) const {
    if (!AgentOnMesh()) return false;
    return world().GetModule<eng::NavMeshWorld>().CalculatePath(agent->NextPosition(), position).status ==
           eng::NavPathStatus::Complete;
}

// Picks a point in a sphere around the centre and looks for the mesh within the same radius of it.
// If none is found the centre comes back, so a roaming bot is sent to where it already stands.
vec3 FakePlayer::GetRandomPoint(vec3 center, float radius) const {
    const vec3 candidate = center + eng::Random::InsideUnitSphere() * radius;
    if (auto onMesh = world().GetModule<eng::NavMeshWorld>().SamplePosition(candidate, radius)) return *onMesh;
    return center;
}

// Without a target, a manager or a portal to use, the state stays as it is. lostPathTimer is then
// still over its limit, so HandleState asks again next frame.
void FakePlayer::GoToNearestPortal() {
    PortalManager* portals = PortalManager::Instance.Get();
    if (!target || !portals) return;
    currentPortal = portals->GetBestPortal(Position());
    if (currentPortal) currentState = State::GoToPortal;
}

// Takes up the chase from wherever the body now stands; it does not move the body itself. The path
// is reset before HeadForTarget because HeadFor could otherwise keep an old route whose
// destination is close to the new one.
void FakePlayer::Teleport() {
    currentPortal = {};
    currentState = State::FollowTarget;
    if (AgentOnMesh()) {
        agent->ResetPath();
        agent->Warp(Position());
    }
    HeadForTarget();
}

// Turns the current state into orders for the agent. A stunned bot gets none, as HandleStun holds
// the agent until the stun is over.
void FakePlayer::HandleState(float dt) {
    if (IsStunned) return;
    switch (currentState) {
    case State::Idle: StopAgent(true); break;
    case State::MoveToPoint:
        if (isJumping) StopAgent(true);
        else if (AgentOnMesh()) agent->SetDestination(agent->Destination());
        break;
    // Time without a complete route adds up over the frames. With a threshold of 2 seconds, the
    // bot makes for a portal after 2 seconds without one, but a single frame with a good route
    // starts the count again.
    case State::FollowTarget: {
        if (!target) break;
        const vec3 at = target->Position();
        if (HasPathToTarget(at)) {
            lostPathTimer = 0.f;
            if (glm::length(at - Position()) <= attackRange) StopAgent(true);
            else if (isJumping) StopAgent(true);
            else {
                StopAgent(false);
                HeadFor(at);
            }
        } else {
            lostPathTimer += dt;
            if (lostPathTimer >= lostPathThreshold) GoToNearestPortal();
        }
        break;
    }
    case State::RandomRoam:
        if (isJumping) break;
        roamTimer -= dt;
        // A new point is chosen each time the interval runs out, whether or not the last one was
        // reached.
        if (roamTimer <= 0.f) {
            StopAgent(false);
            HeadFor(GetRandomPoint(Position(), roamRadius));
            roamTimer = roamInterval;
        }
        break;
    case State::SeekMedkit:
        // The medkit may have gone since it was chosen, so it is checked on each pass. With no
        // other left the bot goes back to following, and HeadForTarget below serves whichever
        // target was picked.
        if (!IsMedkitTargetValid()) {
            if (auto medkit = FindClosestMedkit()) target = medkit->transform().Self<eng::Transform>();
            else {
                FindClosestTarget();
                currentState = State::FollowTarget;
            }
        }
        StopAgent(false);
        HeadForTarget();
        break;
    case State::GoToPortal:
        // The portal reference can be empty by now. Choosing a target again also puts the state
        // back to FollowTarget.
        if (!currentPortal) FindClosestTarget();
        else {
            StopAgent(false);
            HeadFor(currentPortal->transform().Position());
        }
        break;
    }
}

void FakePlayer::AttackTest() {
    if (currentState == State::SeekMedkit || !target || IsAttacking || IsStunned) return;
    // Kept in a field because HandleRandomJump, later in the same frame, uses it to decide on a
    // jump.
    TargetInAttackRange = glm::length(target->Position() - Position()) <= attackRange;
    if (TargetInAttackRange && attackTimer <= 0.f && !IsBonking && isGrounded) NormalAttack();
}

// ----------------------------------------------------------------------------------------------- body

void FakePlayer::CheckGround() {
    // The ray starts 0.1 above the bot's position so that it does not begin inside the floor, and
    // is 0.1 longer to make up for it. With groundCheckDistance at 0.2 it is 0.3 long and reaches
    // 0.2 below the bot. Triggers do not count as ground.
    const vec3 from = Position() + vec3(0.f, 0.1f, 0.f);
    isGrounded = world()
                     .GetModule<eng::PhysicsWorld>()
                     .Raycast(from, -kUp, groundCheckDistance + 0.1f, uint32_t(groundLayer), eng::QueryTriggers::Ignore)
                     .has_value();
}

// hitOffset is a distance, moved in full each frame while it shrinks. With hitReturnSpeed 10 and a
// frame of 0.02 seconds a fifth is taken off, so 0.5 m is followed by 0.4 and 0.32. The clamp
// keeps a long frame from turning the push backwards, and at 1 cm or less it is ignored.
void FakePlayer::HandleHitPush(float dt) {
    if (glm::dot(hitOffset, hitOffset) <= 1e-4f) return;
    if (AgentOnMesh()) agent->Move(hitOffset);
    hitOffset -= hitOffset * std::clamp(hitReturnSpeed * dt, 0.f, 1.f);
}

void FakePlayer::HandleFartPush(float dt) {
    if (glm::dot(fartImpulse, fartImpulse) <= 0.01f) return;
    // The push is a speed: travelled over the frame, it fades to a stop about a metre away.
    if (AgentOnMesh()) {
        agent->Move(fartImpulse * dt);
        // This runs after OnUpdate has copied the agent's position, so the push needs a copy of
        // its own to show in the same frame.
        if (currentMoveMode == MovementMode::NavMesh) transform().SetPosition(agent->NextPosition());
    }
    fartImpulse -= fartImpulse * std::clamp(fartImpulseDamp * dt, 0.f, 1.f);
}

// Starts a stun and cancels the attack or jump under way. A shorter stun does not cut a longer
// one: with 2 seconds left, a new one of 1 second is ignored and one of 3 replaces the timer. An
// infinite duration is refused, as it would never run out.
void FakePlayer::ApplyStun(float duration, StunType stunType) {
    if (!std::isfinite(duration)) return;
    if (IsStunned && duration < stunTimer) return;
    IsStunned = true;
    stunTimer = duration;
    IsAttacking = false;
    attackIndex = 1;
    comboTimer = 0.f;
    StopAgent(true);
    // A jump in progress is dropped and the bot returns to its take-off point, because walking
    // must resume from the mesh and not from mid-air. Body and agent are set to the same place.
    if (isJumping) {
        isJumping = false;
        transform().SetPosition(startPos);
        currentMoveMode = MovementMode::NavMesh;
        if (AgentOnMesh()) agent->SetNextPosition(startPos);
    }
    // The effect belongs to fart stuns; a stun of another type switches it off if it was showing.
    if (StunFX) StunFX->SetActive(stunType == StunType::Fart);
    PlayState("Hit");
}

void FakePlayer::HandleStun(float dt) {
    if (!IsStunned) return;
    stunTimer -= dt;
    // Repeated every frame because TakeDamage sets IsStunned without stopping the agent, and a
    // jump that lands during a stun lets the agent go.
    StopAgent(true);
    if (stunTimer > 0.f) return;
    if (StunFX) StunFX->SetActive(false);
    IsStunned = false;
    StopAgent(false);
    HeadForTarget();
}

void FakePlayer::HandleRandomJump(float dt) {
    if (currentMoveMode != MovementMode::NavMesh) return;
    jumpTimer -= dt;
    // An attackIndex of 1 means no combo is part-way through, so the bot jumps only between the
    // blows of one. The expired timer stays expired, so the jump comes as soon as the other
    // conditions hold.
    if (jumpTimer > 0.f || !TargetInAttackRange || attackIndex == 1) return;
    Jump();
    jumpTimer = Uniform(3.f, 5.f);
}

void FakePlayer::Jump() {
    // Refused while a jetpack flight, a link crossing or another jump has the body, since all of
    // them write the transform and the jetpack shares startPos as well.
    if (currentMoveMode != MovementMode::NavMesh) return;
    currentMoveMode = MovementMode::Jump;
    isJumping = true;
    jumpTime = 0.f;
    startPos = Position();
    StopAgent(true);
    if (JumpFX) world().Instantiate(JumpFX, JumpFXSpawnPos ? JumpFXSpawnPos->Position() : startPos, kUnrotated);
    PlaySound(JumpAS);
}

void FakePlayer::HandleJump(float dt) {
    if (!isJumping) return;
    jumpTime += dt;
    const float t = jumpTime / jumpDuration;
    if (t < 1.f) {
        // The factor 4t(1 - t) is 0 at both ends and 1 halfway. With jumpHeight 2 the body is 1.5
        // up after a quarter of the time, 2 at half and 1.5 again at three quarters.
        transform().SetPosition(startPos + kUp * (4.f * jumpHeight * t * (1.f - t)));
        if (AgentOnMesh()) agent->SetNextPosition(Position());
        return;
    }
    isJumping = false;
    currentMoveMode = MovementMode::NavMesh;
    // The agent is put where the body is before it is released, so that walking resumes from the
    // same place.
    if (agent) agent->Warp(Position());
    StopAgent(false);
    HeadForTarget();
}

void FakePlayer::HandleRandomJetpack() {
    if (currentMoveMode != MovementMode::NavMesh || !equipJetpack) return;
    if (eng::Random::Value() < kJetpackChance) Jetpack();
}

void FakePlayer::Jetpack() {
    if (currentMoveMode != MovementMode::NavMesh) return;
    currentMoveMode = MovementMode::Jetpack;
    isJetpacking = true;
    jetpackTime = 0.f;
    startPos = Position();
    StopAgent(true);
    if (JetpackFX) JetpackFX->Play();
}

void FakePlayer::HandleJetpack(float dt) {
    if (!isJetpacking) return;
    jetpackTime += dt;
    const float t = jetpackTime / jetpackDuration;
    // The particle effect is stopped from the halfway point, where the arc is highest, so the
    // descent goes without it.
    if (t >= 0.5f) {
        if (JetpackFX) JetpackFX->Stop();
        jetpackTargetVolume = 0.f;
    }
    if (t < 1.f) {
        transform().SetPosition(startPos + kUp * (4.f * jetpackHeight * t * (1.f - t)));
        if (AgentOnMesh()) agent->SetNextPosition(Position());
        return;
    }
    isJetpacking = false;
    currentMoveMode = MovementMode::NavMesh;
    // The last position written may still be above the ground, so the body is set back to where it
    // took off before the agent is let go.
    transform().SetPosition(startPos);
    StopAgent(false);
    HeadForTarget();
}

void FakePlayer::HandleJetpackSound(float dt) {
    eng::AudioSource* sound = JetpackAS.Get();
    if (!sound) return;
    sound->volume += (jetpackTargetVolume - sound->volume) * std::clamp(jetpackFadeSpeed * dt, 0.f, 1.f);
    if (jetpackTargetVolume == 0.f && sound->volume < 0.01f && sound->IsPlaying()) sound->Stop();
}

void FakePlayer::HandleOffMeshLink() {
    // Only a walking bot may start a crossing. CrossLink changes the mode, which keeps this from
    // starting a second one while the first is running.
    if (currentMoveMode != MovementMode::NavMesh || !agent || !agent->IsOnOffMeshLink()) return;
    const eng::OffMeshLinkData link = agent->CurrentOffMeshLinkData();
    if (!link.valid) return;
    StartRoutine(CrossLink(link.endPos));
}

// Carries the bot over a link along a jump's arc, stretched from the start to the end point. It
// lasts many frames and runs beside OnUpdate, so the mode set here is what keeps OnUpdate from
// writing the agent's position over the arc.
eng::Routine FakePlayer::CrossLink(vec3 endPoint) {
    currentMoveMode = MovementMode::OffMeshLink;
    const vec3 start = Position();
    const vec3 end = endPoint + kUp * TraverseEndPointY;
    const float duration = jumpDuration;
    StopAgent(true);
    if (JumpFX) world().Instantiate(JumpFX, JumpFXSpawnPos ? JumpFXSpawnPos->Position() : start, kUnrotated);
    vec3 previous = start;
    for (float elapsed = 0.f; elapsed < duration;) {
        // OnUpdate's early return does not stop this routine, so it tests the flag itself. elapsed
        // is not advanced while it waits.
        if (IsTimeStopped) {   // another combatant's clock holds the arc where it is
            co_await eng::NextFrame{};
            continue;
        }
        const float dt = world().time().deltaTime;
        const float t = elapsed / duration;
        const float g = std::clamp(t, 0.f, 1.f);
        // A straight line with the jump's height added on top. Over a level link of 4 m with
        // jumpHeight 2, the bot is 1 m along and 1.5 m up after a quarter of the time.
        const vec3 at = glm::mix(start, end, g) + kUp * (4.f * jumpHeight * t * (1.f - t));
        // The body turns toward its horizontal direction of travel. On the first pass it has not
        // moved yet, and steps of 1 cm or less give no dependable heading, so the rotation is then
        // left alone.
        const vec3 step = Flat(at - previous);
        if (glm::dot(step, step) > 1e-4f)
            transform().SetRotation(eng::math::RotateTowards(transform().Rotation(), eng::math::LookRotation(step),
                                                             TraverseRotationSpeed * dt));
        transform().SetPosition(at);
        previous = at;
        elapsed += dt;
        co_await eng::NextFrame{};
    }
    // TraverseEndPointY shifted the end of the arc, so the landing place is looked up on the mesh
    // within 1 m of it. If none is found, the shifted end itself is used.
    vec3 landing = end;
    if (auto onMesh = world().GetModule<eng::NavMeshWorld>().SamplePosition(end, kLinkLandingSearch)) landing = *onMesh;
    transform().SetPosition(landing);
    if (agent) {
        agent->CompleteOffMeshLink();
        agent->Warp(landing);
    }
    // The mode stays OffMeshLink for one more frame after the warp, so OnUpdate neither copies a
    // position nor starts another crossing until then.
    co_await eng::NextFrame{};
    StopAgent(false);
    currentMoveMode = MovementMode::NavMesh;
    HeadForTarget();
}

void FakePlayer::TimeStopStart(eng::ObjectRef caster) {
    // The bot that cast the time stop is not held by it. The others have their agent, minigun,
    // jetpack effects, fart push and animation halted here, and OnUpdate then returns early until
    // TimeStopEnd.
    if (caster == Object()) return;
    IsTimeStopped = true;
    savedJumpTime = jumpTime;
    savedJetpackTime = jetpackTime;
    if (agent) {
        agent->isStopped = true;
        agent->SetVelocity(vec3(0.f));
        agent->updatePosition = false;
        agent->updateRotation = false;
        agent->SetNextPosition(Position());
    }
    isHoldingMinigun = false;
    StopMinigunSound();
    jetpackTargetVolume = 0.f;
    if (JetpackAS && JetpackAS->IsPlaying()) JetpackAS->Stop();
    if (JetpackFX && JetpackFX->IsPlaying()) JetpackFX->Stop();
    fartImpulse = vec3(0.f);
    // Speed 0 holds the current pose; TimeStopEnd sets it back to 1.
    if (animator) animator->speed = 0.f;
}

void FakePlayer::TimeStopEnd() {
    IsTimeStopped = false;
    jumpTime = savedJumpTime;
    jetpackTime = savedJetpackTime;
    if (AgentOnMesh()) {
        // Only a walking bot is warped to its body. One that was held in an arc carries on with it
        // instead.
        if (!isJumping && !isJetpacking && currentMoveMode == MovementMode::NavMesh) agent->Warp(Position());
        agent->SetNextPosition(Position());
        agent->SetVelocity(vec3(0.f));
    }
    if (agent) {
        // updatePosition is not switched back on, because OnUpdate does that copy; only turning is
        // handed back to the agent.
        agent->updateRotation = true;
        // A time stop can end while the bot is still stunned or frozen. Neither may be undone
        // here, so the agent stays stopped in both cases.
        agent->isStopped = isFrozen || IsStunned;
    }
    if (animator) animator->speed = 1.f;
}

void FakePlayer::FreezeAll() { StartRoutine(FreezeRoutine()); }

// IsWaitingForEndGameUI is raised first, so both TakeDamage versions refuse damage even while the
// bot is in the air. The freeze itself waits for the ground. If this is started twice, the second
// run stops waiting once the first has frozen the bot.
eng::Routine FakePlayer::FreezeRoutine() {
    IsWaitingForEndGameUI = true;
    while (!isGrounded && !isFrozen) co_await eng::NextFrame{};
    isFrozen = true;
    if (agent) {
        agent->isStopped = true;
        agent->SetVelocity(vec3(0.f));
        agent->ResetPath();
        agent->updatePosition = false;
        agent->updateRotation = false;
        agent->SetNextPosition(Position());
    }
    currentMoveMode = MovementMode::NavMesh;
    currentState = State::Idle;
    IsAttacking = false;
    attackTimer = comboTimer = 0.f;
    isHoldingMinigun = false;
    shootedBulletNumber = 0;
    isJumping = false;
    attackIndex = 1;
    for (float* timer : {&bonkSkillTimer, &pistolSkillTimer, &bombRemoteControllerTimer, &clockSkillTimer, &bombSkillTimer,
                         &chainsawSkillTimer, &minigunTimer})
        *timer = kNever;
    isJetpacking = false;
    fartImpulse = hitOffset = vec3(0.f);
    // Stops the sounds found under the bot, not just the ones this class has fields for.
    for (auto& source : gameObject().GetComponentsInChildren<eng::AudioSource>(true))
        if (source) source->Stop();
    if (JetpackFX) JetpackFX->Stop();
    if (MinigunFX) MinigunFX->Stop();
    if (StunFX) StunFX->SetActive(false);
    co_await eng::Seconds{1.3f};
    // The state is played directly and not through NormalAttack, so no attack timer or combo index
    // changes.
    PlayState("Attack3");
}

// --------------------------------------------------------------------------------------------- damage

void FakePlayer::TakeDamage(float amount, vec3 hitDir, bool fromPlayer) {
    // These tests come before Intake, which has none of its own. A NaN must not get through:
    // std::clamp would pass it on, and Health would be NaN from then on.
    if (IsInvincible || IsWaitingForEndGameUI || !std::isfinite(amount)) return;
    Intake(amount, fromPlayer);
    const vec3 flat = Flat(hitDir);
    // Only the horizontal part pushes, by hitPushDistance whatever the damage: (3, 4, 0) becomes
    // (1, 0, 0) times that distance. A blow from straight above has no such part, so it stuns
    // without pushing.
    if (glm::length(hitDir) > 1e-5f && glm::length(flat) > 1e-5f) hitOffset = glm::normalize(flat) * hitPushDistance;
    // Set directly and not through ApplyStun, so a directed hit restarts the timer at stunDuration
    // and leaves a jump, the combo and the Hit animation alone.
    IsStunned = true;
    stunTimer = stunDuration;
}

void FakePlayer::TakeDamage(float amount, bool fromPlayer) {
    if (IsInvincible || IsWaitingForEndGameUI || !std::isfinite(amount)) return;
    Intake(amount, fromPlayer);
}

// The reward depends on the step from above 0 down to 0, so a hit on a bot already at 0 pays
// nothing. The clamp makes 30 health less 45 damage end at 0 and not at -15.
void FakePlayer::Intake(float amount, bool fromPlayer) {
    PlaySound(HitSFX);
    const float old = Health;
    Health = std::clamp(old - amount, 0.f, 100.f);
    // One reward per bot, however often a medkit brings it back before the manager takes it away.
    if (old > 0.f && Health <= 0.f && fromPlayer && !killRewardPaid) {
        killRewardPaid = true;
        if (CoinController* coins = CoinController::Instance.Get()) coins->AddCoin(int(kKillReward));
        if (AchievementManager* achievements = AchievementManager::Instance.Get())
            achievements->AddProgress(AchievementType::DefeatEnemies, 1);
    }
    if (OnHealthChanged.HasListeners()) OnHealthChanged.Raise(old, Health);
    if (playerInvincible) playerInvincible->HitFlashEffect();
}

// Health stops at 100, so 80 healed by 50 gives 100. Listeners are told the old and new values
// even when they are equal.
void FakePlayer::Heal(float amount) {
    if (!std::isfinite(amount)) return;
    const float old = Health;
    Health = std::clamp(old + amount, 0.f, 100.f);
    if (OnHealthChanged.HasListeners()) OnHealthChanged.Raise(old, Health);
}

// --------------------------------------------------------------------------------------------- combat

void FakePlayer::PlaySound(const eng::Ref<eng::AudioSource>& source) const {
    if (source) source->Play();
}

void FakePlayer::PlayState(const char* state) const {
    if (animator) animator->Play(state);
}

// Turns the bot to its target, plays the blow and moves the combo on. It does no damage itself:
// that is left to DealDamage, which is registered to be called by name.
void FakePlayer::NormalAttack() {
    if (PauseMenu::gameIsPaused) return;
    attackTimer = attackCooldown;
    if (target) {
        const vec3 toward = Flat(target->Position() - Position());
        if (glm::length(toward) > 1e-5f) transform().SetRotation(eng::math::LookRotation(glm::normalize(toward)));
    }
    if (attackIndex == 1) {
        PlayState("Attack1");
        PlaySound(Attack1AS);
    } else if (attackIndex == 2) {
        PlayState("Attack2");
        PlaySound(Attack2AS);
    } else {
        PlayState("Attack3");
        PlaySound(Attack3AS);
    }
    // The index names the next blow and goes 1, 2, 3 and back to 1. It moves on before the damage
    // is worked out, which DealDamage counts on.
    attackIndex = attackIndex >= 3 ? 1 : attackIndex + 1;
    comboTimer = comboResetTime;
}

void FakePlayer::DealDamage() {
    // The index already moved on: back at 1 means the third blow of the combo, which hits twice as hard.
    const float amount = float(damage) * (attackIndex == 1 ? 2.f : 1.f);
    AreaHit(attackPoint ? attackPoint->Position() : Position(), attackRadius, amount, false, true);
}

// Shared by the normal blow, the bomb remote and the chainsaw. An object with several colliders
// can be found several times, so struck remembers those already hurt and each takes one hit. Bots
// are hurt with fromPlayer false, so a kill by another bot pays the human nothing.
void FakePlayer::AreaHit(vec3 center, float radius, float amount, bool skipOwnLayer, bool withImpact) {
    const int ownLayer = gameObject().Layer();
    const vec3 self = Position();
    std::vector<const eng::GameObject*> struck;
    for (auto& collider : DamageDispatch::Overlap(world(), center, radius)) {
        if (!collider) continue;
        eng::GameObject& other = collider->gameObject();
        // The bot itself is left out in any case. skipOwnLayer also spares others on its layer:
        // DealDamage passes false, while the explosion and the chainsaw sweep pass true.
        if (&other == &gameObject() || (skipOwnLayer && other.Layer() == ownLayer)) continue;
        if (std::find(struck.begin(), struck.end(), &other) != struck.end()) continue;
        // Measured from the bot's own position, even when the area is centred on attackPoint.
        const vec3 direction = DamageDispatch::DirectionFrom(self, collider->transform().Position());
        bool hit = false;
        if (auto player = other.GetComponent<PlayerController>()) {
            player->TakeDamage(amount, direction);
            hit = true;
        }
        if (auto bot = other.GetComponent<FakePlayer>()) {
            bot->TakeDamage(amount, direction, false);
            hit = true;
        }
        if (!hit) continue;
        struck.push_back(&other);
        if (withImpact && ImpactFX) world().Instantiate(ImpactFX, collider->transform().Position(), kUnrotated);
    }
}

bool FakePlayer::FartSkill() {
    if (!isGrounded || IsStunned || PauseMenu::gameIsPaused) return false;
    if (fartFX) world().Instantiate(fartFX, Position(), transform().Rotation());
    PlaySound(FartAS);
    // The bot pushes itself forward. The push begins next frame, since HandleFartPush has already
    // run when OnUpdate calls this.
    fartImpulse = transform().Forward() * fartImpulseForce;
    std::vector<const eng::GameObject*> stunned;
    for (auto& collider : DamageDispatch::Overlap(world(), Position(), fartRange)) {
        if (!collider) continue;
        eng::GameObject& other = collider->gameObject();
        // As in AreaHit, the bot leaves itself out and handles an object with several colliders
        // once.
        if (&other == &gameObject() || std::find(stunned.begin(), stunned.end(), &other) != stunned.end()) continue;
        if (auto player = other.GetComponent<PlayerController>()) player->ApplyStun(fartStunTime);
        else if (auto bot = other.GetComponent<FakePlayer>()) bot->ApplyStun(fartStunTime, StunType::Fart);
        else continue;
        stunned.push_back(&other);
    }
    fartTimer = WholeSeconds(3, 10);
    return true;
}

void FakePlayer::TurnWheelChairTrails(bool active) {
    if (WheelChair) WheelChair->TurnAllTrails(active);
}

void FakePlayer::UpdateEquipment() {
    unlockedEquipmentList.clear();
    // A copy is shuffled, so the order of EquipmentModelList stays as it was.
    std::vector<eng::ObjectRef> shuffled = EquipmentModelList;
    eng::Random::Shuffle(shuffled);
    // At most three items are drawn, and neither the Clock nor an empty entry counts toward them.
    // Ten models still give three names, but a list of three that includes the Clock gives two.
    const size_t wanted = std::min<size_t>(shuffled.size(), 3);
    for (auto& model : shuffled) {
        if (unlockedEquipmentList.size() >= wanted) break;
        if (!model || model->Name() == "Clock") continue;
        unlockedEquipmentList.push_back(model->Name());
    }
    // Hiding has to come before showing, or the chosen models would be hidden again.
    game::HideEquipmentModels(EquipmentModelList, transform());
    for (const std::string& name : unlockedEquipmentList) {
        eng::GameObject* model = game::FindEquipmentModel(EquipmentModelList, name);
        if (!model) continue;
        // The names must match the model objects' names letter for letter. A model with another
        // name is still shown but sets no flag, so no skill goes with it.
        if (name == "Baseball bat") equipBaseballBat = true;
        else if (name == "Pistol") equipPistol = true;
        else if (name == "Bladed Hat") equipBladedHat = true;
        else if (name == "Bomb remote control") equipBombRemoteControl = true;
        else if (name == "Chainsaw") equipChainsaw = true;
        else if (name == "Bomb") equipBomb = true;
        else if (name == "Minigun") equipMinigun = true;
        else if (name == "Jetpack") equipJetpack = true;
        game::ShowEquipmentModel(*model, game::EquipmentMount(Character.Get(), WheelChair.Get(), name));
    }
}

// ------------------------------------------------------------------------------------------ equipment

void FakePlayer::TickEquipment(float dt) {
    // A skill is tried once its timer is below 0 and again every frame until it fires; firing restarts it.
    auto run = [this, dt](float& timer, bool (FakePlayer::*skill)(), float cooldown) {
        // A skill returns true only if it went off, so the pistol of a stunned bot stays due and
        // fires in the first frame that allows it. A cooldown of 5 then restarts at 5 to 7
        // seconds.
        if (timer >= 0.f) timer -= dt;
        if (timer < 0.f && (this->*skill)()) timer = Uniform(cooldown, cooldown + 2.f);
    };
    run(bonkSkillTimer, &FakePlayer::BonkSkill, BonkSkillCD);
    run(pistolSkillTimer, &FakePlayer::PistolSkill, PistolSkillCD);
    run(bombRemoteControllerTimer, &FakePlayer::BombRemoteControlSkill, BombRemoteControllerCD);
    if (clockSkillTimer >= 0.f) clockSkillTimer -= dt;   // the loadout never holds the clock
    // The hat has no timer here: once it is equipped, its component is asked every frame.
    if (equipBladedHat && BladedHat) BladedHat->ThrowHatFakePlayer();
    run(bombSkillTimer, &FakePlayer::BombSkill, BombSkillCD);
    run(chainsawSkillTimer, &FakePlayer::ChainSawSkill, ChainsawSkillCD);
}

bool FakePlayer::BonkSkill() {
    if (!equipBaseballBat || !BonkComponent || PauseMenu::gameIsPaused) return false;
    BonkComponent->BonkSkillFakePlayer(Object());
    return true;
}

bool FakePlayer::PistolSkill() {
    if (!equipPistol || IsBonking || IsStunned || PauseMenu::gameIsPaused) return false;
    // pistolNumber picks the hand and flips after each shot: 0 fires from PistolBulletSpawnPoint,
    // 1 from PistolBulletSpawnPointRight, then 0 again. If that point is missing, the shot leaves
    // from the bot's position.
    const bool left = pistolNumber == 0;
    const eng::Ref<eng::Transform>& muzzle = left ? PistolBulletSpawnPoint : PistolBulletSpawnPointRight;
    const vec3 at = muzzle ? muzzle->Position() : Position();
    if (eng::ObjectRef shot = game::LaunchProjectile(world(), PistolBullet, at, transform().Forward(), kShotImpulse,
                                                     gameObject().Layer(), true))
        world().Destroy(shot, PistolBulletRange);
    if (left && PistolFX) PistolFX->Play();
    if (!left && PistolFX1) PistolFX1->Play();
    pistolNumber = left ? 1 : 0;
    PlaySound(PistolAS);
    return true;
}

bool FakePlayer::BombRemoteControlSkill() {
    if (!equipBombRemoteControl || IsBonking || IsStunned || PauseMenu::gameIsPaused) return false;
    if (explosionEffect) world().Instantiate(explosionEffect, Position(), transform().Rotation());
    PlaySound(BombRemoteClickAS);
    PlaySound(BombRemoteAS);
    if (ImpulseSourceBombRemoteControl) ImpulseSourceBombRemoteControl->GenerateImpulse();
    DaniarExplosion(ExplosionDamage);
    return true;
}

// Centred on the bot and sparing its own layer. No impact effect is asked for, as the skill has
// already spawned its explosion.
void FakePlayer::DaniarExplosion(int amount) { AreaHit(Position(), kExplosionRadius, float(amount), true, false); }

// No equip flag, timer or pause is tested here, so the caller decides when the hat may fly. The
// return point handed over is the one it was launched from.
void FakePlayer::KungLaoHatSkill() {
    if (!KunglaoHatSpawnPoint) return;
    eng::ObjectRef hat = game::LaunchProjectile(world(), Hat, KunglaoHatSpawnPoint->Position(), transform().Forward(),
                                                KunglaoHatMoveSpeed, gameObject().Layer(), true);
    if (!hat) return;
    if (auto projectile = hat->GetComponent<SombreroHectorLanza>()) projectile->InitReturn(KunglaoHatSpawnPoint, KunglaoHatRange);
}

bool FakePlayer::BombSkill() {
    if (!equipBomb || IsBonking || IsStunned || PauseMenu::gameIsPaused) return false;
    const vec3 from = BombSpawnPoint ? BombSpawnPoint->Position() : Position();
    // The throw counts as done whatever ThrowBomb achieves, so the cooldown restarts in either
    // case.
    game::ThrowBomb(world(), BombPrefab, from, transform().Forward(), movingDropDistance, travelSpeed, arcHeight,
                    gameObject().Layer(), true);
    return true;
}

// Two attacks in one: the sweep hurts those nearby at once, and ChainsawDiscs launches projectiles
// over the following moments. The method does not wait for them, so the cooldown already runs
// while discs are still leaving.
bool FakePlayer::ChainSawSkill() {
    if (!equipChainsaw || IsBonking || IsStunned || PauseMenu::gameIsPaused) return false;
    IsAttacking = false;
    PlaySound(ChainsawAS);
    MatarMotocierra();
    StartRoutine(ChainsawDiscs());
    PlayState("MotocierraHector");
    return true;
}

void FakePlayer::MatarMotocierra() { AreaHit(Position(), kChainsawSweepRadius, float(ChainsawDamage), true, true); }

eng::Routine FakePlayer::ChainsawDiscs() {
    // The wait comes first: with an interval of 0.2 and three projectiles, they leave after about
    // 0.2, 0.4 and 0.6 seconds.
    co_await eng::Seconds{ChainSawProjectileShootingInterval};
    for (int i = 0; i < ChainSawProjectileNumber; ++i) {
        // Looked up again for each disc, so it leaves from where the point is at that moment. Only
        // the first point in the list is used; with an empty list the routine runs its time and
        // fires nothing.
        const eng::Transform* spawn = ChainsawProjectileSpawnPoints.empty() ? nullptr : ChainsawProjectileSpawnPoints.front().Get();
        if (spawn)
            if (eng::ObjectRef disc = game::LaunchProjectile(world(), ChainsawProjectilePrefab, spawn->Position(),
                                                             transform().Forward(), kShotImpulse, gameObject().Layer(), true))
                world().Destroy(disc, 3.f);
        co_await eng::Seconds{ChainSawProjectileShootingInterval};
    }
}

// Fires the minigun in bursts with three timers: minigunTimer is the cooldown between bursts,
// minigunIntervalTimer the gap between bullets, and minigunChecktimer the wait before an
// unfinished burst is given up.
void FakePlayer::TickMinigun(float dt) {
    if (minigunTimer >= 0.f) minigunTimer -= dt;
    if (minigunIntervalTimer >= 0.f) minigunIntervalTimer -= dt;
    if (minigunChecktimer >= 0.f) {
        minigunChecktimer -= dt;
        // The gun has been idle for MinigunCheckCD with part of a burst fired. The burst is
        // written off and the full cooldown starts, so its remaining bullets are not saved for
        // later.
        if (minigunChecktimer < 0.f && shootedBulletNumber > 0) {
            shootedBulletNumber = 0;
            minigunTimer = MinigunCD;
        }
    }
    if (target && !IsStunned && !IsBonking)
        isHoldingMinigun = glm::length(target->Position() - Position()) <= kMinigunReach && minigunTimer < 0.f;
    if (isHoldingMinigun) {
        MiniGunSkill();
        // Set again in each frame the gun is held, so it can run out only after the release.
        minigunChecktimer = MinigunCheckCD;
    } else {
        StopMinigunSound();
        if (shootedBulletNumber > 0 && minigunTimer < 0.f && minigunChecktimer < 0.f) minigunChecktimer = MinigunCheckCD;
    }
}

bool FakePlayer::MiniGunSkill() {
    // This is called every frame while the gun is held, and the interval timer sets the pace. A
    // MinigunInterval of 0.1 allows at most about ten bullets a second, however high the frame
    // rate.
    if (!equipMinigun || IsStunned || IsBonking || minigunTimer >= 0.f || minigunIntervalTimer >= 0.f || PauseMenu::gameIsPaused)
        return false;
    if (MinigunAS && !MinigunAS->IsPlaying()) MinigunAS->Play();
    if (MinigunFX) MinigunFX->Play();
    const vec3 at = MinigunBulletSpawnPoint ? MinigunBulletSpawnPoint->Position() : Position();
    if (eng::ObjectRef shot = game::LaunchProjectile(world(), MinigunBullet, at, transform().Forward(), MinigunBulletMoveSpeed,
                                                     gameObject().Layer(), true))
        world().Destroy(shot, MinigunBulletRange);
    minigunIntervalTimer = MinigunInterval;
    // With a BulletAmount of 20, the twentieth shot clears the count, starts the cooldown and
    // releases the gun. TickMinigun still sets minigunChecktimer afterwards, but with the count at
    // 0 its expiry does nothing.
    if (++shootedBulletNumber >= BulletAmount) {
        shootedBulletNumber = 0;
        minigunTimer = MinigunCD;
        StopMinigunSound();
        isHoldingMinigun = false;
    }
    return true;
}

void FakePlayer::StopMinigunSound() {
    // The closing sound follows only if the firing sound was playing, so calling this every frame
    // while the gun is idle plays it once.
    if (!MinigunAS || !MinigunAS->IsPlaying()) return;
    MinigunAS->Stop();
    PlaySound(MinigunLastAS);
}
