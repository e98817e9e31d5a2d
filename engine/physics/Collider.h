#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace eng {

class Rigidbody;

// What a collider's shape is, in its own space around `center` and before the transform's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    vec3 size{1};            // box edges; mesh primitive size
    float radius = 0.5f;     // sphere, capsule
    float height = 2.f;      // capsule, caps included
    int axis = 1;            // capsule axis: 0 x, 1 y, 2 z
    std::string mesh;        // "box", "plane", "ramp"
    bool operator==(const ColliderShape&) const = default;
};

// Base of every collider. Objects with a collider and no Rigidbody above them are static; moving
// their transform moves the collider. Fields are plain: the physics module notices changes before each
// step or query, so isTrigger, center and the shape may change at run time.
class Collider : public Component {
public:
    // scene data
    vec3 center{0};            // m, in the object's space
    bool isTrigger = false;

    // The Rigidbody that moves this collider (on this object or a parent); empty for a static collider.
    [[nodiscard]] Ref<Rigidbody> AttachedRigidbody() const;
    [[nodiscard]] virtual ColliderShape Shape() const = 0;
    // World-space centre of the shape.
    [[nodiscard]] vec3 WorldCenter() const;
    // Appends the shape as world-space triangles (spheres and capsules as their boxes) for the
    // navigation mesh builder.
    void AppendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    int slot_ = -1;   // the physics module's slot while registered
};

} // namespace eng
