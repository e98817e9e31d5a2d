/*
 * Describes the capsule by radius, full height and axis as set; size keeps its default.
 */
#include "engine/physics/CapsuleCollider.h"

namespace eng {

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = direction;
    return s;
}

} // namespace eng
