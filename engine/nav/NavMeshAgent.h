#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshWorld.h"

namespace eng {

// Walks its object over the navigation mesh toward a destination, avoiding other agents. With
// updatePosition off the agent only simulates nextPosition and leaves the transform alone; moving
// the transform of an agent that drives it teleports the agent.
class NavMeshAgent final : public Component {
public:
    // scene data
    float speed = 3.5f;             // m/s
    float angularSpeed = 120.f;     // degrees/s of turning toward the motion
    float acceleration = 8.f;       // m/s^2
    float stoppingDistance = 0.f;   // m short of the destination where the agent stops
    bool autoBraking = true;        // slow down into the destination (always on in this implementation)
    float radius = 0.5f;            // m
    float height = 2.f;             // m
    float baseOffset = 0.f;         // m from the mesh up to the transform
    bool updatePosition = true;
    bool updateRotation = true;
    bool updateUpAxis = true;       // agents always stand up along +Y
    bool autoTraverseOffMeshLink = true;
    bool isStopped = false;         // holds the agent on its path

    // path
    bool SetDestination(vec3 target);   // false when the agent or the target is off the mesh
    [[nodiscard]] vec3 Destination() const;
    void ResetPath();
    [[nodiscard]] bool HasPath() const;
    [[nodiscard]] bool PathPending() const;
    [[nodiscard]] NavPathStatus PathStatus() const;
    [[nodiscard]] float RemainingDistance() const;   // m along the path

    // position
    [[nodiscard]] bool IsOnNavMesh() const;
    bool Warp(vec3 position);
    void Move(vec3 offset);                   // along the mesh surface
    [[nodiscard]] vec3 NextPosition() const;  // the simulated position on the mesh
    void SetNextPosition(vec3 position);
    [[nodiscard]] vec3 Velocity() const;      // m/s
    void SetVelocity(vec3 velocity);

    // off-mesh links (with autoTraverseOffMeshLink off the agent waits at the link's start)
    [[nodiscard]] bool IsOnOffMeshLink() const;
    [[nodiscard]] OffMeshLinkData CurrentOffMeshLinkData() const;
    void CompleteOffMeshLink();

private:
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] NavMeshWorld::AgentState State() const;

    friend class NavMeshWorld;
    int slot_ = -1;
};

} // namespace eng
