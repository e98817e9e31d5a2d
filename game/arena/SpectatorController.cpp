/*
 * Moves a free-flying object by player input, relative to the camera's axes. Each frame the input
 * becomes a direction, then a step that goes through the CharacterController if there is one and
 * straight to the transform otherwise.
 */
#include "game/arena/SpectatorController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"

namespace {
// A near-zero vector gives zero, since dividing by its length would yield unusable numbers.
eng::vec3 Normalised(eng::vec3 v) {
    const float length = glm::length(v);
    return length < 1e-5f ? eng::vec3(0.f) : v / length;
}
} // namespace

void SpectatorController::Register(eng::TypeRegistry& registry) {
    using S = SpectatorController;
    registry.Add<S>("SpectatorController")
        .Field("controller", &S::controller)
        .Field("camTransform", &S::camTransform)
        .Field("movementSpeed", &S::movementSpeed);
}

void SpectatorController::OnUpdate() {
    if (!camTransform) return;
    auto& input = world().GetModule<eng::Input>();
    float horizontal = input.JoystickHorizontal("JoyLeft"), vertical = input.JoystickVertical("JoyLeft");
    if (horizontal == 0.f && vertical == 0.f) {
        horizontal = input.GetAxisRaw("Horizontal");
        vertical = input.GetAxisRaw("Vertical");
    }
    eng::vec3 direction = Normalised(camTransform->Forward()) * vertical + Normalised(camTransform->Right()) * horizontal;
    // Forward plus right at full input has length 1.41 and is cut to 1; a half-tilted stick keeps
    // its 0.5.
    if (glm::length(direction) > 1.f) direction = glm::normalize(direction);
    const eng::vec3 move = direction * movementSpeed * world().time().deltaTime;
    if (controller) controller->Move(move);
    else transform().SetPosition(transform().Position() + move);
    if (glm::dot(direction, direction) > 0.001f) transform().SetRotation(eng::math::LookRotation(direction));
}
