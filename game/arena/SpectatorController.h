#pragma once
#include "engine/core/Component.h"

namespace eng {
class CharacterController;
class Transform;
class TypeRegistry;
} // namespace eng

// The free camera target of an eliminated human: flies along the camera's view with the joystick or
// the keyboard axes, up and down with the camera's pitch.
class SpectatorController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::CharacterController> controller;
    eng::Ref<eng::Transform> camTransform;
    float movementSpeed = 5.f;   // m/s

private:
    void OnUpdate() override;
};
