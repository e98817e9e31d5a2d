/*
 * Describes the box by its edge lengths; radius, height and axis keep their defaults.
 */
#include "engine/physics/BoxCollider.h"

namespace eng {

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size;
    return s;
}

} // namespace eng
