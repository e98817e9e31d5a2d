#pragma once
#include <string>

#include "engine/physics/Collider.h"

namespace eng {

// A static collider from primitive geometry (our meshes have no art yet):
//   "box"   a box of `size` centred on `center`
//   "plane" a flat quad of size.x by size.z whose top is at center.y
//   "ramp"  a wedge of footprint size.x by size.z rising from 0 at -z to size.y at +z
class MeshCollider final : public Collider {
public:
    std::string mesh = "box";
    vec3 size{1};   // m
    [[nodiscard]] ColliderShape Shape() const override;
};

} // namespace eng
