/*
 * Builds a target velocity from the axes or from gravity, eases the applied velocity towards it
 * and moves the controller, then turns the body by mouse X and the camera pivot by mouse Y.
 * Looking around still works without a controller.
 */
#include "game/player/legacy/SimpleCharacterMotor.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"

void SimpleCharacterMotor::OnStart() {
    controller = GetComponent<eng::CharacterController>();
    if (!controller) eng::Log::Warning("SimpleCharacterMotor on ", gameObject().Path(), " has no character controller");
}

void SimpleCharacterMotor::OnUpdate() {
    const float dt = world().time().deltaTime;
    auto& input = world().GetModule<eng::Input>();
    if (controller) {
        if (controller->IsGrounded()) {
            const float speed = input.GetKey("LeftShift") ? runSpeed : walkSpeed;
            // On the ground the whole target is replaced, which also drops the fall speed gathered
            // in the air.
            targetMovement = transform().TransformDirection(
                eng::vec3(input.GetAxis("Horizontal"), 0.f, input.GetAxis("Vertical")) * speed);
        } else {
            // In the air the horizontal target keeps its last value, so the axes don't steer a
            // fall.
            targetMovement.y -= gravity * dt;
        }
        // At rate 1 a 0.02 s frame closes 2 percent of the gap; the cap at 1 stops a long frame
        // from overshooting.
        movement += (targetMovement - movement) * std::min(movementAcceleration * dt, 1.f);
        controller->Move(movement * dt);
    }
    transform().Rotate({0.f, input.GetAxis("Mouse X") * lookSpeed * dt, 0.f});
    if (cameraPivot) {
        const float pitch = input.GetAxis("Mouse Y") * lookSpeed * dt;
        cameraPivot->Rotate({invertY ? -pitch : pitch, 0.f, 0.f});
    }
}

void SimpleCharacterMotor::Register(eng::TypeRegistry& registry) {
    registry.Add<SimpleCharacterMotor>("SimpleCharacterMotor")
        .Field("cameraPivot", &SimpleCharacterMotor::cameraPivot)
        .Field("walkSpeed", &SimpleCharacterMotor::walkSpeed)
        .Field("runSpeed", &SimpleCharacterMotor::runSpeed)
        .Field("gravity", &SimpleCharacterMotor::gravity)
        .Field("movementAcceleration", &SimpleCharacterMotor::movementAcceleration)
        .Field("lookSpeed", &SimpleCharacterMotor::lookSpeed)
        .Field("invertY", &SimpleCharacterMotor::invertY);
}
