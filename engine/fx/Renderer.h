#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/fx/Material.h"

namespace eng {

enum class PrimitiveMesh { Box, Sphere, Capsule, Cylinder, Plane };

// What draws an object: a primitive mesh and its material array (see Material for who owns what).
// A disabled renderer is not drawn.
class Renderer : public Component {
public:
    // scene data
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    std::vector<std::shared_ptr<Material>> materials;

    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& Materials() const { return materials; }
    // A copy keeps the list's storage when the sizes match (a flash swapping materials allocates nothing).
    void SetMaterials(const std::vector<std::shared_ptr<Material>>& list) { materials = list; }
    void SetMaterials(std::vector<std::shared_ptr<Material>>&& list) { materials = std::move(list); }
    [[nodiscard]] std::shared_ptr<Material> GetMaterial() const { return materials.empty() ? nullptr : materials.front(); }
    void SetMaterial(std::shared_ptr<Material> m);   // replaces the first (or only) entry

    // skinned renderers bend with a skeleton once there is one; the renderer only reads the flag
    [[nodiscard]] virtual bool Skinned() const { return false; }
};

} // namespace eng
