/*
 * Passes an agent component's calls on to the NavMeshWorld module of its world and caches nothing
 * itself. OnEnable registers the agent and OnDisable removes it; commands go through Nav, while
 * getters read one field of a fresh State().
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/World.h"

namespace eng {

namespace {
NavMeshWorld& Nav(const Component& c) { return c.world().GetModule<NavMeshWorld>(); }
} // namespace

void NavMeshAgent::OnEnable() { Nav(*this).AddAgent(*this); }
void NavMeshAgent::OnDisable() {
    // The module is looked up and tested, so disabling an agent in a world without one does
    // nothing.
    if (auto* nav = world().FindModule<NavMeshWorld>()) nav->RemoveAgent(*this);
}

NavMeshWorld::AgentState NavMeshAgent::State() const {
    if (auto* nav = world().FindModule<NavMeshWorld>()) return nav->QueryAgent(*this);
    // Without the module, getters report the defaults of AgentState instead of failing.
    return {};
}

bool NavMeshAgent::SetDestination(vec3 target) { return Nav(*this).AgentSetDestination(*this, target); }
// Every getter runs its own query, so reading two properties costs two, and a command in between
// can make them differ.
vec3 NavMeshAgent::Destination() const { return State().destination; }
void NavMeshAgent::ResetPath() { Nav(*this).AgentResetPath(*this); }
bool NavMeshAgent::HasPath() const { return State().hasPath; }
bool NavMeshAgent::PathPending() const { return State().pathPending; }
NavPathStatus NavMeshAgent::PathStatus() const { return State().status; }
float NavMeshAgent::RemainingDistance() const { return State().remainingDistance; }
bool NavMeshAgent::IsOnNavMesh() const { return State().onNavMesh; }
bool NavMeshAgent::Warp(vec3 position) { return Nav(*this).AgentWarp(*this, position); }
void NavMeshAgent::Move(vec3 offset) { Nav(*this).AgentMove(*this, offset); }
vec3 NavMeshAgent::NextPosition() const { return State().nextPosition; }
void NavMeshAgent::SetNextPosition(vec3 position) { Nav(*this).AgentSetNextPosition(*this, position); }
vec3 NavMeshAgent::Velocity() const { return State().velocity; }
void NavMeshAgent::SetVelocity(vec3 velocity) { Nav(*this).AgentSetVelocity(*this, velocity); }
bool NavMeshAgent::IsOnOffMeshLink() const { return State().onOffMeshLink; }
OffMeshLinkData NavMeshAgent::CurrentOffMeshLinkData() const { return State().link; }
void NavMeshAgent::CompleteOffMeshLink() { Nav(*this).AgentCompleteOffMeshLink(*this); }

} // namespace eng
