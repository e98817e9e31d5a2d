/*
 * Ties a collider to the physics module while it is enabled, finds the body that moves it, and
 * turns its shape into triangles for the navigation mesh. Triangles are built around center in
 * local space and put through the transform, so they carry its rotation and scale. Curved shapes
 * are enclosed in boxes.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Ref<Rigidbody> Collider::AttachedRigidbody() const {
    // A character controller moves itself, so a Rigidbody on it or above it is not reported.
    if (Is<CharacterController>()) return {};
    // The nearest simulated body wins; one that is not simulated is passed over and the search
    // goes on upward.
    for (Transform* t = &transform(); t; t = t->Parent())
        if (auto r = t->gameObject().GetComponent<Rigidbody>(); r && r->IsSimulated()) return r;
    return {};
}

vec3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

void Collider::OnEnable() { world().GetModule<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    // Disabling without a physics module is allowed and does nothing.
    if (auto* physics = world().FindModule<PhysicsWorld>()) physics->RemoveCollider(*this);
}

void Collider::AppendTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const {
    ColliderShape s = Shape();
    // Taken before any vertex is added, so indices stay right when several colliders share the
    // arrays.
    const int base = int(vertices.size());
    auto add = [&](vec3 local) { vertices.push_back(transform().TransformPoint(center + local)); };
    auto quad = [&](int a, int b, int c, int d) {
        indices.insert(indices.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
    };
    auto box = [&](vec3 lo, vec3 hi) {
        // corners: bit 0 x, bit 1 y, bit 2 z; faces wound outward (counter-clockwise seen from outside)
        for (int i = 0; i < 8; ++i) add(vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z));
        // Recast judges slope by the triangle's normal, so a top wound the other way would not
        // count as walkable.
        quad(2, 6, 7, 3);   // top
        quad(0, 1, 5, 4);   // bottom
        quad(0, 2, 3, 1);   // -z
        quad(4, 5, 7, 6);   // +z
        quad(0, 4, 6, 2);   // -x
        quad(1, 3, 7, 5);   // +x
    };
    switch (s.kind) {
    case ColliderShape::Kind::Box: box(-s.size * 0.5f, s.size * 0.5f); break;
    case ColliderShape::Kind::Sphere: box(vec3(-s.radius), vec3(s.radius)); break;
    case ColliderShape::Kind::Capsule: {
        vec3 half(s.radius);
        // Radius 0.5 and height 2 along y give half extents (0.5, 1, 0.5); a height below the
        // diameter falls back to the radius.
        half[std::clamp(s.axis, 0, 2)] = std::max(s.radius, s.height * 0.5f);
        box(-half, half);
        break;
    }
    case ColliderShape::Kind::Mesh: {
        vec3 h = s.size * 0.5f;
        if (s.mesh == "plane") {
            add({-h.x, 0, -h.z});
            add({h.x, 0, -h.z});
            add({h.x, 0, h.z});
            add({-h.x, 0, h.z});
            quad(0, 3, 2, 1);
        } else if (s.mesh == "ramp") {
            // The ramp stands on center, rising from y 0 at -z to size.y at +z, whereas the box is
            // centred on it.
            add({-h.x, 0, -h.z});   // 0
            add({h.x, 0, -h.z});    // 1
            add({-h.x, 0, h.z});    // 2
            add({h.x, 0, h.z});     // 3
            add({-h.x, s.size.y, h.z});   // 4
            add({h.x, s.size.y, h.z});    // 5
            quad(0, 4, 5, 1);   // slope
            quad(2, 3, 5, 4);   // back wall
            quad(0, 1, 3, 2);   // bottom
            indices.insert(indices.end(), {base + 0, base + 2, base + 4, base + 1, base + 5, base + 3});
        } else {
            // Any other mesh name, "box" included, becomes a box.
            box(-h, h);
        }
        break;
    }
    }
}

} // namespace eng
