#pragma once
#include "engine/core/Handle.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Math.h"

namespace eng {

class Collider;
class Rigidbody;

struct ContactPoint {
    vec3 point{0};
    vec3 normal{0};          // points from the other collider toward the receiver
    float separation = 0.f;  // m, negative while penetrating
};

// What a receiver learns about a collision: the other side, its rigid body and the contacts.
struct Collision {
    Ref<Collider> collider;         // the other collider
    Ref<Rigidbody> rigidbody;       // the other collider's rigid body, empty when static
    ObjectRef gameObject;           // the other collider's object
    InlineVector<ContactPoint, 4> contacts;   // a manifold holds up to four
    vec3 relativeVelocity{0};       // m/s, other minus receiver
};

} // namespace eng
