/*
 * Hands the mesh name and size on to MakeShape as a shape description.
 */
#include "engine/physics/MeshCollider.h"

namespace eng {

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.size = size;
    s.mesh = mesh;
    return s;
}

} // namespace eng
