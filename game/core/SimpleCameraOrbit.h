#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// A mouse-driven orbit around a target, for test scenes.
class SimpleCameraOrbit final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::ObjectRef target;
    float distance = 5.f;    // m behind the target
    float xSpeed = 120.f;    // degrees per s per unit of "Mouse X"
    float ySpeed = 80.f;
    float yMinLimit = -80.f, yMaxLimit = 80.f;   // degrees of pitch

    float x = 0.f;    // yaw, degrees
    float y = 20.f;   // pitch, degrees

private:
    void OnLateUpdate() override;
};
