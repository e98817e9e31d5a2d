/*
 * Supplies the senses, stance and attack pause that the derived forms call from their own updates.
 * OnCreate gathers the components and subscribes to the player's clock events, which drive the
 * freeze until OnDestroy drops them. Attacks raise alreadyAttacked and pateando, and ResetAttack
 * lowers both.
 */
#include "game/bosses/SusForm.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/player/PlayerController.h"

void SusForm::OnCreate() {
    if (obj) playerController = obj->GetComponent<PlayerController>();
    animator = GetComponentInChildren<eng::Animator>();
    agent = GetComponent<eng::NavMeshAgent>();
    if (!playerController) {
        // Without him there is nothing to hit, parry or freeze for: the form only stands.
        eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": obj holds no PlayerController");
        // Animator and agent are already taken, so the form can still stand and animate, but no
        // clock event will freeze it.
        return;
    }
    clockStart = playerController->OnClockSkillStart.Subscribe([this] { TimeStopStart(); });
    clockEnd = playerController->OnClockSkillEnd.Subscribe([this] { TimeStopEnd(); });
}

void SusForm::OnDestroy() {
    // The callbacks capture this, so they must not outlive the component.
    clockStart.Reset();
    clockEnd.Reset();
}

void SusForm::Sense() {
    auto& physics = world().GetModule<eng::PhysicsWorld>();
    const eng::vec3 self = transform().Position();
    playerInSightRange = physics.CheckSphere(self, sightRange, uint32_t(whatIsPlayer));
    playerInAttackRange = physics.CheckSphere(self, attackRange, uint32_t(whatIsPlayer));
}

void SusForm::LookAtPlayer() {
    // At zero distance there is no direction to turn to, so the old facing stays.
    if (player && glm::length(player->Position() - transform().Position()) > 1e-5f) transform().LookAt(player->Position());
}

// Tested in this order so that a missing or disabled agent is never asked about the mesh.
bool SusForm::OnMesh() const { return agent && agent->Enabled() && agent->IsOnNavMesh(); }

void SusForm::StandHere() {
    if (OnMesh()) agent->SetDestination(transform().Position());
}

void SusForm::PlayState(std::string_view state) {
    if (animator) animator->Play(state);
}

bool SusForm::HeldByClock() {
    if (!isTimeStop) return false;
    // Keeps the agent's own position from running ahead of the frozen body.
    if (agent) agent->SetNextPosition(transform().Position());
    return true;
}

void SusForm::ResetAttack() {
    alreadyAttacked = false;
    pateando = false;
}

// ------------------------------------------------------------------------------------ time stop

void SusForm::TimeStopStart() { freeze.Begin(agent, animator); }
void SusForm::TimeStopEnd() { freeze.End(agent, animator); }
void SusForm::OnLateUpdate() { freeze.KeepTilt(); }
