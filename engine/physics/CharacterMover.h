#pragma once
#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

// Moves a character controller's capsule by sweep and slide on Bullet's convex sweeps: up by the rising
// part (and the step height when walking), sideways with sliding along walls, then down to the ground,
// which gives the grounded flag; its hits go out after the move to every component of the object.
class PhysicsWorld::CharacterMover {
public:
    explicit CharacterMover(Impl& impl) : impl_(impl) {}

    CollisionFlags Move(CharacterController& controller, vec3 displacement);

private:
    struct SweepCallback;
    struct Penetration;
    struct SweepHit {
        bool hit = false;
        float travel = 0.f;   // m moved before stopping skin away
        vec3 point{0}, normal{0};
        int collider = -1;
    };

    // Sweeps `skin` further than asked, so that whatever lies within the skin counts as touched.
    SweepHit Sweep(int slot, vec3 from, vec3 delta, float skin);
    // The round bottom meets ledge rims at a slant; what counts is the surface just past the rim.
    bool WalkableUnder(int slot, vec3 capsuleCenter, vec3 point, float minNormalY);
    void Place(int slot, vec3 center);

    Impl& impl_;
};

} // namespace eng
