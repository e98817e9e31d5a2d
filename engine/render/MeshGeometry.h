#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct MeshVertex {
    vec3 position{0.f};
    vec3 normal{0.f, 1.f, 0.f};
};

// Geometry for the primitive meshes, built in code: "box" (1 m cube), "sphere" (1 m across), "capsule"
// (2 m tall, 0.5 m radius), "cylinder" (2 m tall, 0.5 m radius), "plane" (10 m square facing +Y) and
// "quad" (1 m square facing -Z). All centred on the origin, counter-clockwise front faces.
struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<unsigned> indices;   // triangles
    bool closed = false;             // a solid with no openings: its back faces never show, so they are culled

    // Names are case-insensitive; "cube" is a box. nullopt for a name we have no geometry for.
    [[nodiscard]] static std::optional<MeshGeometry> Build(std::string_view name);
    [[nodiscard]] static MeshGeometry Box();
    [[nodiscard]] static MeshGeometry Sphere(int slices = 24, int stacks = 16);
    [[nodiscard]] static MeshGeometry Capsule(int slices = 24, int capStacks = 8);
    [[nodiscard]] static MeshGeometry Cylinder(int slices = 24);
    [[nodiscard]] static MeshGeometry Plane();
    [[nodiscard]] static MeshGeometry Quad();
};

} // namespace eng
