/*
 * Shared body handling for foot soldiers, mostly static helpers that act on the agent and body
 * passed in. Freeze, HoldInPlace and Release form a sequence around a time stop, while the
 * subscriptions are the only state kept.
 */
#include "game/enemies/SoldierBody.h"

#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"

namespace {
const eng::quat kUnrotated(1.f, 0.f, 0.f, 0.f);
} // namespace

// Calling this again replaces both subscriptions, so a soldier follows one player's clock at a
// time.
void SoldierBody::ListenToClock(PlayerController& player, std::function<void()> start, std::function<void()> end) {
    clockStart = player.OnClockSkillStart.Subscribe(std::move(start));
    clockEnd = player.OnClockSkillEnd.Subscribe(std::move(end));
}

// All three conditions must hold, and a null agent counts as off the mesh.
bool SoldierBody::OnMesh(const eng::NavMeshAgent* agent) { return agent && agent->Enabled() && agent->IsOnNavMesh(); }

void SoldierBody::HoldInPlace(eng::NavMeshAgent* agent, const eng::Transform& body) {
    if (agent) agent->SetNextPosition(body.Position());
}

void SoldierBody::Freeze(eng::Rigidbody* rb, eng::NavMeshAgent* agent, const eng::Transform& body, bool clearPath) {
    if (rb) rb->SetVelocity(eng::vec3(0.f));
    if (!agent) return;
    agent->isStopped = true;
    agent->updatePosition = false;
    agent->updateRotation = false;
    // Clearing the path drops the route, so such a soldier needs a new destination after Release.
    // Otherwise the route stays and the agent is pinned to the body.
    if (clearPath) {
        agent->ResetPath();
        agent->SetVelocity(eng::vec3(0.f));
        agent->updateUpAxis = false;
    } else {
        agent->SetNextPosition(body.Position());
    }
}

// Freeze stores nothing, so the caller supplies the speed. The up axis is switched on in both
// cases, even if Freeze left it alone.
void SoldierBody::Release(eng::NavMeshAgent* agent, float speed) {
    if (!agent) return;
    agent->isStopped = false;
    agent->updatePosition = true;
    agent->updateRotation = true;
    agent->updateUpAxis = true;
    agent->speed = speed;
}

// Unlike Freeze, this leaves the agent's position and rotation updates as they were.
void SoldierBody::StopForDeath(eng::NavMeshAgent* agent) {
    if (!agent) return;
    agent->isStopped = true;
    agent->SetVelocity(eng::vec3(0.f));
}

void SoldierBody::Drop(const eng::Component& soldier, bool canDrop, const eng::Prefab& item, float height) {
    if (!canDrop || !item) return;
    // The item stands upright whichever way the soldier faces; with height 1 and feet at y = 2 it
    // appears at y = 3.
    soldier.world().Instantiate(item, soldier.transform().Position() + eng::vec3(0.f, height, 0.f), kUnrotated);
}

// Unset prefabs are skipped, but the pointers themselves must not be null.
void SoldierBody::SpawnGibs(const eng::Component& soldier, std::initializer_list<const eng::Prefab*> parts) {
    const eng::vec3 at = soldier.transform().Position();
    const eng::quat rotation = soldier.transform().Rotation();
    for (const eng::Prefab* part : parts)
        if (*part) soldier.world().Instantiate(*part, at, rotation);
}
