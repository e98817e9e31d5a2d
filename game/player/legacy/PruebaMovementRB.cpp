/*
 * Pushes the rigid body and sets its yaw in the fixed step, and pulls the position back into a box
 * around zero in x and z on each frame. Without a body the push is dropped, but the turn and the
 * box still work.
 */
#include "game/player/legacy/PruebaMovementRB.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

void PruebaMovementRB::OnStart() {
    body = GetComponent<eng::Rigidbody>();
    if (!body) eng::Log::Warning("PruebaMovementRB on ", gameObject().Path(), " has no rigid body: it will not be pushed");
}

void PruebaMovementRB::OnUpdate() {
    eng::vec3 p = transform().Position();
    const eng::vec3 clamped{std::clamp(p.x, -horizRange, horizRange), p.y, std::clamp(p.z, -vertiRange, vertiRange)};
    // Written only when a coordinate was cut, so a body inside the box is left to the physics.
    if (clamped != p) transform().SetPosition(clamped);
}

void PruebaMovementRB::OnFixedUpdate() {
    const float dt = world().time().fixedDeltaTime;
    auto& input = world().GetModule<eng::Input>();
    const float h = input.GetAxis("Horizontal");
    const float v = input.GetAxis("Vertical");
    eng::vec3 direction{0.f};
    // The first match wins: with both axes held only the horizontal one pushes, and only its sign
    // counts.
    if (h > 0.f) direction = eng::math::kRight;
    else if (h < 0.f) direction = -eng::math::kRight;
    else if (v > 0.f) direction = eng::math::kForward;
    else if (v < 0.f) direction = -eng::math::kForward;
    // At speed 50 and a 0.02 s step, each push adds 50 * 0.02 = 1 m/s.
    if (direction != eng::vec3(0.f) && body)
        body->AddForce(transform().TransformDirection(direction) * speed * dt, eng::ForceMode::VelocityChange);
    // The target is a lean, not a running total: 100 * 0.02 gives 2 degrees at a full axis, and
    // releasing it brings the yaw back to 0.
    currentRot = eng::math::SmoothDampAngle(currentRot, h * Yspeed * dt, rotVel, rotSmoothTime * dt, dt);
    transform().SetRotation(eng::math::FromEuler({0.f, currentRot, 0.f}));
}

void PruebaMovementRB::Register(eng::TypeRegistry& registry) {
    registry.Add<PruebaMovementRB>("PruebaMovementRB")
        .Field("horizRange", &PruebaMovementRB::horizRange)
        .Field("vertiRange", &PruebaMovementRB::vertiRange)
        .Field("speed", &PruebaMovementRB::speed)
        .Field("Yspeed", &PruebaMovementRB::Yspeed)
        .Field("rotSmoothTime", &PruebaMovementRB::rotSmoothTime)
        .Field("currentRot", &PruebaMovementRB::currentRot)
        .Field("rotVel", &PruebaMovementRB::rotVel);
}
