#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace eng {

class CharacterController;

// Which sides of the capsule the last Move touched.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(int(a) | int(b)); }
constexpr bool HasFlag(CollisionFlags set, CollisionFlags bit) { return (int(set) & int(bit)) != 0; }

// One contact of a Move, delivered to every component of the moving object after the move.
struct ControllerHit {
    Ref<CharacterController> controller;
    Ref<Collider> collider;     // what was touched
    ObjectRef gameObject;       // its object
    vec3 point{0};
    vec3 normal{0};             // surface normal at the point, facing the capsule
    vec3 moveDirection{0};      // normalised displacement of the Move
    float moveLength = 0.f;     // m travelled in the Move up to this contact
};

// A kinematic upright capsule moved by sweep-and-slide. It never rotates with its transform and
// ignores scale. Setting the transform's position teleports it.
class CharacterController final : public Collider {
public:
    // scene data
    float radius = 0.5f;       // m
    float height = 2.f;        // m, caps included
    float slopeLimit = 45.f;   // degrees: steeper surfaces are walls
    float stepOffset = 0.3f;   // m: ledges up to this height are climbed while grounded
    float skinWidth = 0.02f;   // m kept between the capsule and what it touches

    // Sweeps the capsule by `displacement` against non-trigger colliders, sliding along what it hits.
    CollisionFlags Move(vec3 displacement);
    // One frame of walking at `speed` (m/s, its y ignored) with gravity building up while airborne.
    bool SimpleMove(vec3 speed);

    [[nodiscard]] bool IsGrounded() const { return isGrounded_; }   // the last Move's downward part touched ground
    [[nodiscard]] CollisionFlags Flags() const { return flags_; }
    [[nodiscard]] vec3 Velocity() const { return velocity_; }       // m/s of the last Move

    [[nodiscard]] ColliderShape Shape() const override;

private:
    friend class PhysicsWorld;
    bool isGrounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    vec3 velocity_{0};
    vec3 fallVelocity_{0};   // SimpleMove's gravity
};

} // namespace eng
