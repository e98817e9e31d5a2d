/*
 * Screens character movement and hands it to PhysicsWorld, which does the sweeping and, as a
 * friend, can write the results back. SimpleMove builds its displacement from walking speed and
 * accumulated gravity, then goes through Move.
 */
#include "engine/physics/CharacterController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

CollisionFlags CharacterController::Move(vec3 displacement) {
    if (!IsActiveAndEnabled()) return CollisionFlags::None;
    if (!std::isfinite(displacement.x) || !std::isfinite(displacement.y) || !std::isfinite(displacement.z)) {
        Log::Error("CharacterController.Move on ", gameObject().Name(), ": displacement is not finite");
        return CollisionFlags::None;
    }
    return world().GetModule<PhysicsWorld>().MoveController(*this, displacement);
}

bool CharacterController::SimpleMove(vec3 speed) {
    float dt = world().time().deltaTime;
    // isGrounded_ still holds the previous Move's result here, so gravity starts from zero again
    // one call after landing.
    fallVelocity_ = isGrounded_ ? vec3(0) : fallVelocity_ + world().GetModule<PhysicsWorld>().Gravity() * dt;
    // The extra 0.5 m/s downward gives a character standing still something to sweep down with;
    // with no downward part Move would find no ground.
    Move((vec3(speed.x, 0.f, speed.z) + fallVelocity_ + vec3(0, -0.5f, 0)) * dt);
    return isGrounded_;
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = 1;
    return s;
}

} // namespace eng
