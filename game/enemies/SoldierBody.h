#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class NavMeshAgent;
class Rigidbody;
} // namespace eng
class PlayerController;

// What both newer foot soldiers do to their body the same way: hear the targeted player's clock, hold
// still through a time stop, stop for their death and leave their drop and their gibs behind.
class SoldierBody {
public:
    // Subscribes to the player's clock events; held by the soldier, so they go with it even after the
    // win has taken its player away.
    void ListenToClock(PlayerController& player, std::function<void()> start, std::function<void()> end);

    [[nodiscard]] static bool OnMesh(const eng::NavMeshAgent* agent);
    // Every frame of a time stop: the agent's own position stays on the body.
    static void HoldInPlace(eng::NavMeshAgent* agent, const eng::Transform& body);
    // The time stop takes hold: no velocity, the agent stopped and no longer moving the body. A soldier
    // that clears its path also drops its velocity and its up axis.
    static void Freeze(eng::Rigidbody* rb, eng::NavMeshAgent* agent, const eng::Transform& body, bool clearPath);
    // The agent moves the body again, at its own speed.
    static void Release(eng::NavMeshAgent* agent, float speed);
    static void StopForDeath(eng::NavMeshAgent* agent);
    // The item the soldier carries, dropped above its feet; nothing when it carries none.
    static void Drop(const eng::Component& soldier, bool canDrop, const eng::Prefab& item, float height);
    // The six body parts, in their order, at the body.
    static void SpawnGibs(const eng::Component& soldier, std::initializer_list<const eng::Prefab*> parts);

private:
    eng::Subscription clockStart, clockEnd;
};
