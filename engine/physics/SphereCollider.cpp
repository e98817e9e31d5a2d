/*
 * Builds a sphere shape from the collider's own radius, without applying the transform's scale.
 */
#include "engine/physics/SphereCollider.h"

namespace eng {

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius;
    return s;
}

} // namespace eng
