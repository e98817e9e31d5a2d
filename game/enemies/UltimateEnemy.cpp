/*
 * Runs a melee soldier as a sense-then-decide loop: in each frame that time is not stopped,
 * physics queries set the range flags, and those flags choose between chasing, attacking,
 * patrolling and standing still. Movement orders go to the nav agent and are skipped while it is
 * off the mesh. Incoming damage is handed to the intake member. The three Destroy methods share
 * DeathHead, which lets one caller through, and DeathTail, with their own effects in between.
 * ResetAllStates clears kick and stun together, both when time resumes and at death.
 */
#include "game/enemies/UltimateEnemy.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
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
#include "game/core/AchievementManager.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"
#include "game/enemies/SoldierFields.h"
#include "game/missions/WinPanelUI.h"
#include "game/player/DamageDispatch.h"
#include "game/player/PlayerController.h"

// Static, so one event serves the whole class; listeners are not told which enemy died.
eng::Event<> UltimateEnemy::OnEnemyDeath;
eng::Event<> UltimateEnemy::OnEnemyDeathByBombRemoteControl;

namespace {
constexpr float kNavSampleRadius = 7.f;      // m
constexpr float kDieSoundLifetime = 5.f;     // s the death-sound copy lives on
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);

void AddAchievement(AchievementType type) {
    if (AchievementManager::Instance) AchievementManager::Instance->AddProgress(type, 1);
}
} // namespace

// ------------------------------------------------------------------------------------ wake-up

void UltimateEnemy::OnCreate() {
    // The handler captures this, so it must not outlive the component; OnDestroy drops the
    // subscription.
    winning = WinPanelUI::OnPlayerWinning.Subscribe([this] { StopTargetingPlayer(); });
}

void UltimateEnemy::OnDestroy() { winning.Reset(); }

void UltimateEnemy::OnStart() {
    startWalkPoint = transform().Position();
    // Without a Player, movement stays empty; Sense then clears both range flags and the enemy can
    // only patrol or stand.
    if (Player) movement = Player->GetComponent<PlayerController>();
    rb = GetComponent<eng::Rigidbody>();
    if (movement) body.ListenToClock(*movement, [this] { TimeStopStart(); }, [this] { TimeStopEnd(); });
    animator = GetComponentInChildren<eng::Animator>();
    Agent = GetComponent<eng::NavMeshAgent>();
    IsStunning = false;
    // Read before any stun or time stop can change the agent, because both later use this value as
    // the normal speed.
    if (Agent) defaultSpeed = Agent->speed;
    else eng::Log::Warning("UltimateEnemy on ", gameObject().Path(), ": no NavMeshAgent, it will not move");
    hitFlash = GetComponent<HitFlash>();
    WalkPointRayCastDistance = 7.f;
    WalkPointRange = WalkPointCheckRange;
}

// ------------------------------------------------------------------------------------ every frame

bool UltimateEnemy::OnMesh() const { return SoldierBody::OnMesh(Agent.Get()); }

void UltimateEnemy::OnUpdate() {
    // Sensing is skipped too, so the range flags keep their last values until time runs again.
    if (IsTimeStop) {
        SoldierBody::HoldInPlace(Agent.Get(), transform());
        return;
    }
    if (animator) {
        float speed = 0.f;
        // The animator gets a share of full speed, not metres per second: moving at 1.75 with an
        // agent speed of 3.5 gives 0.5. The zero test avoids a division by zero.
        if (OnMesh() && Agent->speed != 0.f) speed = glm::length(Agent->Velocity()) / Agent->speed;
        if (!std::isfinite(speed)) speed = 0.f;
        animator->SetFloat("Speed", speed);
    }
    Sense();
    Decide();
}

void UltimateEnemy::Sense() {
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    const auto mask = uint32_t(WhatIsPlayer);
    PlayerInSightRange = physics.CheckSphere(self, SightRange, mask);
    // Starts false and is raised by the first collider that is not a hat. CheckSphere would not do
    // here, since it gives no colliders whose tag could be read.
    PlayerInAttackRange = false;
    for (auto& c : physics.OverlapSphere(self, AttackRange, mask))
        if (c && !c->CompareTag("SOMBRERO")) PlayerInAttackRange = true;   // a thrown hat alone does not count
    // With the defaults the sphere sits 2 m up with a radius of 3 m, so it spans from 1 m below
    // the enemy's position to 5 m above it.
    isPlayerOver = physics.CheckSphere(self + eng::vec3(0.f, UpperPos, 0.f), CheckMaxDistance, mask);

    // A player overhead is treated as unseen: with both flags cleared, Decide falls through to its
    // patrol branch. AutoPatrol forces the same result every frame.
    if ((movement && isPlayerOver) || AutoPatrol) {
        WalkPointRayCastDistance = 7.f;
        WalkPointRange = WalkPointCheckRange;
        PlayerInSightRange = PlayerInAttackRange = false;
    }
    // Chase, Attack and the reach test in Decide use movement without checking it. This line keeps
    // them out of reach once there is no player to target.
    if (!movement) PlayerInSightRange = PlayerInAttackRange = false;
}

// Needs the flags Sense has just set. Sight alone means chase, both flags mean attack, neither
// means patrol.
void UltimateEnemy::Decide() {
    if (PlayerInSightRange && !PlayerInAttackRange) {
        // Able is false during a kick, so if the player steps out of attack range the enemy stays
        // where Attack stopped it until ResetAttack runs.
        if (!Able()) return;
        if (CanReachTargetWithoutCollider(movement->transform().Position())) Chase();
        else StandStill();
    } else if (PlayerInSightRange && PlayerInAttackRange) {
        if (Able()) Attack();
    } else if (!PlayerInAttackRange) {
        if (!Able()) return;
        if (WalkPointRange != 0.f) Patrol();
        else StandStill();
    }
}

// The agent is stopped by making its own position the destination, which also replaces any earlier
// chase or patrol target.
void UltimateEnemy::StandStill() {
    if (OnMesh()) Agent->SetDestination(transform().Position());
}

// ------------------------------------------------------------------------------------ patrol

void UltimateEnemy::Patrol() {
    // A rejected candidate leaves WalkPointSet false, so another random point is tried on the next
    // frame.
    if (!WalkPointSet) SearchWalkPoint();
    if (WalkPointSet && OnMesh()) Agent->SetDestination(WalkPoint);
    if (glm::distance(transform().Position(), WalkPoint) < StopPatrolingDistance) WalkPointSet = false;
}

// Offsets are taken from the spawn point, not the current position, so the patrol cannot drift
// away. A range of 5 round x = 10 gives x between 5 and 15, and z likewise, which makes the area a
// square.
void UltimateEnemy::SearchWalkPoint() {
    const float z = eng::Random::Range(-WalkPointRange, WalkPointRange);
    const float x = eng::Random::Range(-WalkPointRange, WalkPointRange);
    WalkPoint = {startWalkPoint.x + x, startWalkPoint.y, startWalkPoint.z + z};
    // The ray starts 1 m above the point so that ground level with it is still hit, and is 1 m
    // longer to make up for that: a distance of 7 gives an 8 m ray ending 7 m below the point.
    const bool ground = world()
                            .GetModule<eng::PhysicsWorld>()
                            .Raycast(WalkPoint + eng::vec3(0.f, 1.f, 0.f), {0.f, -1.f, 0.f}, WalkPointRayCastDistance + 1.f,
                                     uint32_t(WhatIsGround))
                            .has_value();
    const bool reachable = CanReachTarget(WalkPoint);
    if (ground && reachable) WalkPointSet = true;
}

// On failure navPos is overwritten with zero, so callers must test the result before using it.
bool UltimateEnemy::TryGetYFromNavMesh(eng::vec3 inputPos, eng::vec3& navPos) const {
    if (auto hit = world().GetModule<eng::NavMeshWorld>().SamplePosition(inputPos, kNavSampleRadius)) {
        navPos = *hit;
        return true;
    }
    navPos = eng::vec3(0.f);
    return false;
}

// Tests a patrol point: it must be free of other bodies and have a full path leading to it.
bool UltimateEnemy::CanReachTarget(eng::vec3 target) const {
    if (!OnMesh()) return false;
    eng::vec3 point;
    if (!TryGetYFromNavMesh(target, point)) point = {target.x, 0.f, target.z};
    // Clearance is the agent's radius plus 2 m, so a radius of 0.5 demands 2.5 m. No mask is
    // passed; the loop sorts out which colliders matter.
    for (auto& c : world().GetModule<eng::PhysicsWorld>().OverlapSphere(point, Agent->radius + 2.f)) {
        if (!c) continue;
        const eng::Transform& t = c->transform();
        // The enemy's own colliders, on itself or its children, must not block a point close to
        // where it stands.
        const bool own = &t == &transform() || t.IsChildOf(transform());
        // WhatIsGround holds one bit per layer: with a mask of 256, layer 8 shifts down to 1 and
        // counts as ground.
        const bool ground = (uint32_t(WhatIsGround) >> c->gameObject().Layer()) & 1u;
        if (!own && !ground) return false;   // someone stands there
    }
    return world().GetModule<eng::NavMeshWorld>().CalculatePath(Agent->NextPosition(), point).status ==
           eng::NavPathStatus::Complete;
}

// ------------------------------------------------------------------------------------ chase and attack

bool UltimateEnemy::CanReachTargetWithoutCollider(eng::vec3 target) const {
    // A player in the air is chased anyway: he may land where the enemy can go.
    if (movement && !movement->CheckGrounded()) return true;
    // Unlike CanReachTarget there is no clearance test, since the player's own collider at the
    // target would make it fail. A partial path still counts as unreachable.
    if (!OnMesh()) return false;
    return world().GetModule<eng::NavMeshWorld>().CalculatePath(Agent->NextPosition(), target).status ==
           eng::NavPathStatus::Complete;
}

void UltimateEnemy::Chase() {
    const eng::vec3 target = movement->transform().Position();
    // A new path is requested only when the player's position differs from the current
    // destination.
    if (OnMesh() && Agent->Destination() != target) Agent->SetDestination(target);
}

void UltimateEnemy::Attack() {
    StandStill();
    eng::vec3 toPlayer = movement->transform().Position() - transform().Position();
    // Height is removed so that the enemy turns about the vertical axis and does not tilt towards
    // a higher or lower player.
    toPlayer.y = 0.f;
    // Directly above or below the player no direction is left, and normalizing a zero vector would
    // give an invalid rotation.
    if (glm::length(toPlayer) > 1e-5f) transform().SetRotation(eng::math::LookRotation(glm::normalize(toPlayer)));

    if (alreadyAttacked) return;
    // Makes Able false, so Decide gives no further orders until ResetAttack.
    IsKicking = true;
    // The number flips as soon as an attack starts: 0 plays Attack1 and stores 1, the next attack
    // plays Attack2 and stores 0. Each attack brings its own pause.
    if (attackNumber == 0) {
        if (animator) animator->SetTrigger("Attack1");
        TimeBetweenAttacks = TimeBetweenAttacks1;
        attackNumber = 1;
        if (ScreamBeforeAttack && ScreamSFX) ScreamSFX->Play();
    } else {
        if (animator) animator->SetTrigger("Attack2");
        TimeBetweenAttacks = TimeBetweenAttacks2;
        attackNumber = 0;
    }
    alreadyAttacked = true;
    Invoke(&UltimateEnemy::ResetAttack, TimeBetweenAttacks);
}

void UltimateEnemy::ResetAttack() {
    alreadyAttacked = false;
    IsKicking = false;
}

// Range is measured again at the moment of the blow, so a player who has left since Attack began
// is not hurt, and a miss makes no sound.
void UltimateEnemy::DealDamage() {
    const eng::vec3 center = AttackCheckPoint ? AttackCheckPoint->Position() : transform().Position();
    auto hits = world().GetModule<eng::PhysicsWorld>().OverlapSphere(center, NormalAttackRange, uint32_t(WhatIsPlayer));
    if (hits.empty()) return;
    // attackNumber already points at the next attack
    if (auto& sound = attackNumber == 1 ? Attack1SFX : Attack2SFX) sound->Play();
    const eng::vec3 self = transform().Position();
    for (auto& c : hits) {
        if (!c) continue;
        auto player = c->gameObject().GetComponent<PlayerController>();
        if (!player) continue;
        player->TakeDamage(Damage, DamageDispatch::DirectionFrom(self, c->gameObject().transform().Position()));
    }
}

// ------------------------------------------------------------------------------------ damage intake

void UltimateEnemy::TakeDamage(int damage) { intake.Explosive(*this, float(damage)); }
void UltimateEnemy::TakeDamageByBombRemoteControl(int damage) { intake.Remote(*this, float(damage)); }
void UltimateEnemy::TakeDamageByHit(float damage) { intake.Blow(*this, damage); }
void UltimateEnemy::TakeDamageByChainsaw(int damage) { intake.Blow(*this, float(damage)); }
void UltimateEnemy::TakeDamageByHat(int damage) { intake.Blow(*this, float(damage)); }

void UltimateEnemy::StunByPedo(float fartStunTime) {
    // IsStunning is the flag that Able reads, so a stunned enemy neither chases, attacks nor
    // patrols.
    stun.Add(*this, fartStunTime, {Agent, animator, StunParticleSystem, defaultSpeed}, IsStunning);
}

// ------------------------------------------------------------------------------------ time stop

// At once, the animation switched off.
void UltimateEnemy::TimeStopStart() {
    IsTimeStop = true;
    if (animator) animator->SetEnabled(false);
    SoldierBody::Freeze(rb.Get(), Agent.Get(), transform(), false);
}

void UltimateEnemy::TimeStopEnd() {
    // A kick or stun caught by the time stop is not resumed: the enemy comes back with everything
    // cleared and may attack at once.
    IsTimeStop = false;
    ResetAllStates();
}

void UltimateEnemy::ResetAllStates() {
    alreadyAttacked = IsKicking = IsStunning = false;
    stun.Cancel(*this);
    SoldierBody::Release(Agent.Get(), defaultSpeed);
    // The stopped stun routine never gets to take its look off again.
    if (StunParticleSystem) StunParticleSystem->Stop();
    if (animator) {
        // Undoes the switch-off from TimeStopStart. Death needs this too, as an enemy killed
        // during a time stop must still play its death animation.
        animator->SetEnabled(true);
        animator->SetBool("Stun", false);
    }
}

// Sense sees the empty reference on the next update and sends the enemy back to patrolling.
void UltimateEnemy::StopTargetingPlayer() { movement = {}; }

// ------------------------------------------------------------------------------------ death

bool UltimateEnemy::DeathHead() {
    if (isDead) return false;
    if (OnEnemyDeath.HasListeners()) OnEnemyDeath.Raise();
    IsTimeStop = false;
    ResetAllStates();
    isDead = true;
    // Must follow ResetAllStates, which releases the agent at normal speed; in the other order the
    // release would come after the stop.
    SoldierBody::StopForDeath(Agent.Get());
    if (CarryingObject) CarryingObject->SetActive(false);
    SoldierBody::Drop(*this, CanDropItem, DropItem, DropItemSpawnPosY);
    return true;
}

void UltimateEnemy::DeathTail() {
    AddAchievement(AchievementType::DefeatEnemies);
    if (!DieSFX) return;
    // The sound plays from a separate copy because the enemy is being destroyed and could not
    // carry it to the end.
    eng::ObjectRef copy = world().Instantiate(DieSFX->Object(), transform().Position(), kUnrotated);
    if (!copy) return;
    copy->SetActive(true);
    if (auto sound = copy->GetComponent<eng::AudioSource>()) {
        sound->SetEnabled(true);
        sound->Play();
    }
    world().Destroy(copy, kDieSoundLifetime);
}

void UltimateEnemy::SpawnGibs() {
    SoldierBody::SpawnGibs(*this, {&LeftHandPrefab, &RightLegPrefab, &BodyPrefab, &Bone1Prefab, &Bone2Prefab, &EyePrefab});
}

void UltimateEnemy::DestroyEnemy() {
    if (!DeathHead()) return;
    // The lines below still read the transform and prefabs, so they rely on Destroy not removing
    // the object immediately.
    world().Destroy(Object());
    if (ExplosionEffect) world().Instantiate(ExplosionEffect, transform().Position(), transform().Rotation());
    SpawnGibs();
    DeathTail();
}

void UltimateEnemy::DestroyEnemyByHit() {
    if (!DeathHead()) return;
    if (PlayDieAnimationOnDeath) {
        if (animator) animator->Play("Muerte");
        // The body stays for 1 s to show the animation, so no gibs are spawned on this path.
        world().Destroy(Object(), 1.f);
    } else {
        world().Destroy(Object());
        SpawnGibs();
    }
    DeathTail();
}

void UltimateEnemy::DestroyByChain() {
    if (!DeathHead()) return;
    if (BloodEffect) world().Instantiate(BloodEffect, transform().Position(), transform().Rotation());
    // The two halves replace the usual gibs; if either component is absent, that half is left out.
    if (auto upper = GetComponentInChildren<InstanciadorPartes>(true)) upper->InstantiateUpperPart();
    if (auto lower = GetComponentInChildren<InstanciaPartesAbajo>(true)) lower->InstantiateLowerPart();
    world().Destroy(Object());
    DeathTail();
}

void UltimateEnemy::Register(eng::TypeRegistry& registry) {
    using E = UltimateEnemy;
    // The strings are the names by which members are found from outside, so renaming a C++ member
    // does not require changing its string.
    SoldierFields(registry.Add<E>("UltimateEnemy"))
        .Field("WalkPointCheckRange", &E::WalkPointCheckRange)
        .Field("StopPatrolingDistance", &E::StopPatrolingDistance)
        .Field("TimeBetweenAttacks1", &E::TimeBetweenAttacks1)
        .Field("TimeBetweenAttacks2", &E::TimeBetweenAttacks2)
        .Field("Damage", &E::Damage)
        .Field("AttackCheckPoint", &E::AttackCheckPoint)
        .Field("NormalAttackRange", &E::NormalAttackRange)
        .Field("UpperPos", &E::UpperPos)
        .Field("CheckMaxDistance", &E::CheckMaxDistance)
        .Field("AutoPatrol", &E::AutoPatrol)
        .Field("ScreamBeforeAttack", &E::ScreamBeforeAttack)
        .Field("ScreamSFX", &E::ScreamSFX)
        .Field("Attack1SFX", &E::Attack1SFX)
        .Field("Attack2SFX", &E::Attack2SFX)
        .Field("DieSFX", &E::DieSFX)
        .Field("PlayDieAnimationOnDeath", &E::PlayDieAnimationOnDeath)
        .Field("CarryingObject", &E::CarryingObject)
        .Field("StunParticleSystem", &E::StunParticleSystem)
        .Field("IsStunning", &E::IsStunning)
        .Field("IsTimeStop", &E::IsTimeStop)
        .Field("IsKicking", &E::IsKicking)
        .Method("DealDamage", &E::DealDamage)
        .Method("ResetAllStates", &E::ResetAllStates);
}
