#pragma once

#include "engine/core/Component.h"

namespace eng {

// Marks walkable geometry for the navigation mesh and carries the agent settings it is built for.
// The mesh is built when a scene with a surface loads (or on NavMeshWorld::Build): from the static,
// non-trigger colliders under the surface's object (or of the whole scene), whose tops within the
// slope become walkable and whose sides become walls. Bodies, triggers and character controllers
// never count. With several surfaces, the first one's settings apply and their geometry adds up.
// A surface enabled later (a level added at run time) rebuilds the mesh before its next use.
class NavMeshSurface final : public Component {
public:
    enum class Collect { Children, All };

    // scene data
    float agentRadius = 0.5f;    // m
    float agentHeight = 2.f;     // m
    float agentClimb = 0.4f;     // m of ledge an agent steps up
    float agentSlope = 45.f;     // degrees
    float cellSize = 0.2f;       // m, horizontal voxel size
    float cellHeight = 0.1f;     // m
    Collect collectObjects = Collect::Children;
    int layerMask = -1;          // layers whose colliders count (bits; -1 all)
    bool buildOnLoad = true;

private:
    void OnEnable() override;   // a surface that arrives after the load asks for a build before the next use
};

} // namespace eng
