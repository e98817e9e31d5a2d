#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class CharacterController;
class Transform;
class TypeRegistry;
} // namespace eng

// A first-person walker on a character controller: axes walk (LeftShift runs), the mouse looks.
class SimpleCharacterMotor final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Transform> cameraPivot;
    float walkSpeed = 2.f;               // m/s
    float runSpeed = 4.f;                // m/s
    float gravity = 9.8f;                // m/s^2
    float movementAcceleration = 1.f;    // 1/s: fraction of the gap closed per second
    float lookSpeed = 45.f;              // deg/s per unit of mouse axis
    bool invertY = true;

private:
    void OnStart() override;
    void OnUpdate() override;

    eng::Ref<eng::CharacterController> controller;
    eng::vec3 targetMovement{0.f};       // m/s
    eng::vec3 movement{0.f};             // m/s, applied
};
