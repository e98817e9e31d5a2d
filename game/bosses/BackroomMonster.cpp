/*
 * Runs the stalker on two flags: sight, checked afresh each active frame, and reach, answered 4 s
 * after it was asked for. OnUpdate queues a reach check, then patrols, chases or catches depending
 * on both flags; LateReachChecks works off the queue and writes playerInAttackRange. Two outside
 * events interrupt this: the player's clock skill goes through BossFreeze, and the win calls
 * StopChasingPlayer, which ends the hunt through isGameEnded.
 */
#include "game/bosses/BackroomMonster.h"

#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/bosses/BossPatrol.h"
#include "game/missions/BackroomController.h"
#include "game/missions/WinPanelUI.h"
#include "game/player/PlayerController.h"

namespace {
constexpr float kReachDelay = 4.f;      // s between sensing its reach and knowing it
constexpr float kCatchDamage = 1000.f;
constexpr const char* kWalking = "CaminarNPC";
constexpr const char* kIdle = "New State";
} // namespace

void BackroomMonster::Register(eng::TypeRegistry& registry) {
    using M = BackroomMonster;
    registry.Add<M>("BackroomMonster")
        .Field("player", &M::player)
        .Field("whatIsGround", &M::whatIsGround)
        .Field("whatIsPlayer", &M::whatIsPlayer)
        .Field("health", &M::health)
        .Field("sightRange", &M::sightRange)
        .Field("attackRange", &M::attackRange)
        .Field("walkPointRange", &M::walkPointRange)
        .Field("timeBetweenAttacks", &M::timeBetweenAttacks)
        .Field("BackroomController", &M::BackroomController)
        .Field("isGameEnded", &M::isGameEnded)
        .Field("isTimeStop", &M::isTimeStop)
        .Method("StopChasingPlayer", &M::StopChasingPlayer)
        .Method("TimeStopStart", &M::TimeStopStart)
        .Method("TimeStopEnd", &M::TimeStopEnd);
}

void BackroomMonster::OnCreate() {
    animator = GetComponentInChildren<eng::Animator>();
    agent = GetComponent<eng::NavMeshAgent>();
    // The clock events belong to the PlayerController, so without one the monster has no time stop
    // subscription; the win event is static and needs no player.
    if (player) playerController = player->GetComponent<PlayerController>();
    if (playerController) {
        clockStart = playerController->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
        clockEnd = playerController->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
    }
    winning = WinPanelUI::OnPlayerWinning.Subscribe([this] { StopChasingPlayer(); });
}

void BackroomMonster::OnDestroy() {
    // The callbacks capture this, so they must be gone before the monster is.
    clockStart.Reset();
    clockEnd.Reset();
    winning.Reset();
}

void BackroomMonster::OnUpdate() {
    if (isTimeStop) {
        // The hold turns the agent's updatePosition off; this keeps the agent's own position on
        // the body, so the two agree when it is released.
        if (agent) agent->SetNextPosition(transform().Position());
        return;
    }
    if (isGameEnded) return;
    playerInSightRange = world().GetModule<eng::PhysicsWorld>().CheckSphere(transform().Position(), sightRange,
                                                                            uint32_t(whatIsPlayer));
    // Queued before the flags are used, but its answer comes 4 s later, so the branches below work
    // with the result of older checks.
    QueueReachCheck();
    const bool onMesh = agent && agent->Enabled() && agent->IsOnNavMesh();

    if (!playerInSightRange && !playerInAttackRange) {
        boss_patrol::Step(*this, agent, walkPoint, walkPointSet, walkPointRange, uint32_t(whatIsGround));
        PlayState(kIdle);
    } else if (playerInSightRange && !playerInAttackRange) {
        if (player && onMesh) agent->SetDestination(player->Position());
        PlayState(kWalking);
    } else if (playerInSightRange) {
        Catch();
        PlayState(kWalking);
    } else {
        // Reach without sight can occur because the two flags are updated at different moments. No
        // new destination is given here.
        PlayState(kIdle);
    }
}

// Every free frame asks for its reach, answered 4 s later from where things stand then; checks already
// under way also land during a time stop and after the win. One routine answers them all, in the
// scheduler's pass where each would have come on its own.
void BackroomMonster::QueueReachCheck() {
    // The id stays set after its routine has ended, so the scheduler has to be asked whether it
    // still runs.
    if (!reachChecks || !world().scheduler().IsRunning(*reachChecks)) {
        // Deactivation ended the routine, and with it the checks it still owed.
        reachChecksDue.clear();
        reachChecks = StartRoutine(LateReachChecks());
    }
    // The delay is constant and game time does not run backwards, so the queue stays sorted: a
    // frame at 10.0 s adds 14.0 behind earlier entries. Frames spent in a time stop add nothing,
    // so playerInAttackRange later keeps its last value for a stretch as long.
    reachChecksDue.push_back(world().time().time + double(kReachDelay));
}

eng::Routine BackroomMonster::LateReachChecks() {
    for (;;) {
        co_await eng::NextFrame{};
        bool due = false;
        // Sorted order lets the loop stop at the first entry still in the future. A long frame can
        // make several due at once.
        while (!reachChecksDue.empty() && world().time().time >= reachChecksDue.front()) {
            reachChecksDue.pop_front();
            due = true;
        }
        // Checks due together would all see the same world: one answers for them.
        if (due)
            playerInAttackRange = world().GetModule<eng::PhysicsWorld>().CheckSphere(transform().Position(), attackRange,
                                                                                     uint32_t(whatIsPlayer));
    }
}

// Runs on each frame in which both flags hold, not once per catch, so what it calls must bear
// repetition.
void BackroomMonster::Catch() {
    if (agent && agent->Enabled() && agent->IsOnNavMesh()) agent->SetDestination(transform().Position());
    // Looking at a point it already stands on would give no direction.
    if (player && glm::length(player->Position() - transform().Position()) > 1e-5f) transform().LookAt(player->Position());
    if (playerController) playerController->TakeDamage(kCatchDamage);
    if (::BackroomController* level = BackroomController.Get()) level->Lose();
}

void BackroomMonster::PlayState(const char* state) {
    // OnUpdate asks for a state each frame; calling Play just on a change lets the running
    // animation continue.
    if (animator && animator->CurrentStateName() != state) animator->Play(state);
}

void BackroomMonster::StopChasingPlayer() {
    if (agent) agent->isStopped = true;
    PlayState(kIdle);
    // Ends the work of OnUpdate and also makes TimeStopEnd leave the agent stopped.
    isGameEnded = true;
}

// ------------------------------------------------------------------------------------ time stop

void BackroomMonster::TimeStopStart() { freeze.Begin(agent, animator); }
void BackroomMonster::TimeStopEnd() { freeze.End(agent, animator, isGameEnded); }   // after the win it stays where it stood
