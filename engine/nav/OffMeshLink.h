#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// A jump between two points of the navigation mesh (a gap, a ledge). Its ends are the positions of
// the start and end objects, or else the start and end points in this object's space. Agents reach
// it through their paths; it becomes part of the mesh at the next build.
class OffMeshLink final : public Component {
public:
    // scene data
    ObjectRef startTransform;
    ObjectRef endTransform;
    vec3 startPoint{0};
    vec3 endPoint{0, 0, 1};
    bool biDirectional = true;
    float radius = 0.5f;   // m around each end where an agent may take the link

    [[nodiscard]] vec3 StartPosition() const;
    [[nodiscard]] vec3 EndPosition() const;
};

} // namespace eng
