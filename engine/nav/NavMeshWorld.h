#pragma once
// Navigation on Recast (building) and Detour (queries, agents through DetourCrowd).
// One mesh at a time: built when a scene with a NavMeshSurface loads, or explicitly with Build().
// Agents move in the Navigation phase with the scaled frame time, so a time scale of 0 holds them.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/InlineVector.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"

namespace eng {

class NavMeshAgent;
class NavMeshSurface;

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    // from the start to the end (the nearest reachable point when partial); a usual path needs no allocation
    InlineVector<vec3, 16> corners;
};

struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // m
    float agentHeight = 2.f;    // m
    float agentClimb = 0.4f;    // m
    float agentSlope = 45.f;    // degrees
    float cellSize = 0.2f;      // m
    float cellHeight = 0.1f;    // m
};

struct NavMeshLinkSpec {
    vec3 start{0}, end{0};
    bool biDirectional = true;
    float radius = 0.5f;   // m
};

struct OffMeshLinkData {
    vec3 startPos{0};
    vec3 endPos{0};
    bool valid = false;
};

class NavMeshWorld final : public Module {
public:
    explicit NavMeshWorld(World& world);
    ~NavMeshWorld() override;

    // building: false (with a log line) when there is nothing walkable; the old mesh stays then
    bool Build();   // from the NavMeshSurface and OffMeshLink components of the loaded scenes
    bool Build(const NavMeshBuildSettings& settings, const std::vector<vec3>& vertices, const std::vector<int>& indices,
               const std::vector<NavMeshLinkSpec>& links = {});
    void Clear();
    [[nodiscard]] bool HasNavMesh() const;
    [[nodiscard]] double LastBuildMilliseconds() const;

    // queries (areaMask is accepted for the callers' sake: every area is walkable)
    [[nodiscard]] std::optional<vec3> SamplePosition(vec3 point, float maxDistance, int areaMask = -1) const;
    [[nodiscard]] NavPath CalculatePath(vec3 from, vec3 to, int areaMask = -1) const;

    // module
    void Run(Phase phase) override;
    void SceneObjectsCreated(Scene& scene) override;
    void SceneUnloaded(Scene& scene) override;

    // used by NavMeshSurface and NavMeshAgent
    void SurfaceEnabled(const NavMeshSurface& surface);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool AgentSetDestination(NavMeshAgent& agent, vec3 target);
    void AgentResetPath(NavMeshAgent& agent);
    bool AgentWarp(NavMeshAgent& agent, vec3 position);
    void AgentMove(NavMeshAgent& agent, vec3 offset);
    void AgentSetNextPosition(NavMeshAgent& agent, vec3 position);
    void AgentSetVelocity(NavMeshAgent& agent, vec3 velocity);
    void AgentCompleteOffMeshLink(NavMeshAgent& agent);

    struct AgentState {
        bool onNavMesh = false;
        bool hasPath = false;
        bool pathPending = false;
        NavPathStatus status = NavPathStatus::Invalid;
        float remainingDistance = 0.f;
        vec3 velocity{0};
        vec3 nextPosition{0};
        vec3 destination{0};
        bool onOffMeshLink = false;
        OffMeshLinkData link;
    };
    [[nodiscard]] AgentState QueryAgent(const NavMeshAgent& agent) const;

private:
    void BuildIfPending() const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
