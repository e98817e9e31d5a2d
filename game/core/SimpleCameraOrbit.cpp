/*
 * Adds mouse movement to two angles, then places the object on a sphere around the target and
 * turns it to face the centre.
 */
#include "game/core/SimpleCameraOrbit.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

void SimpleCameraOrbit::OnLateUpdate() {
    eng::GameObject* t = target.Get();
    if (!t) return;
    const auto& input = world().GetModule<eng::Input>();
    const float dt = world().time().deltaTime;
    // Yaw is not limited. An axis value of 0.5 at speed 120 over 0.02 s adds 1.2 degrees.
    x += input.GetAxis("Mouse X") * xSpeed * dt;
    // std::clamp needs yMinLimit to be no greater than yMaxLimit. At pitch 79, a step of +3 stops
    // at the default limit of 80.
    y = std::clamp(y - input.GetAxis("Mouse Y") * ySpeed * dt, yMinLimit, yMaxLimit);
    const eng::quat rotation = eng::math::FromEuler({y, x, 0.f});
    const eng::vec3 center = t->transform().Position();
    // The offset is turned with the angles: at yaw and pitch 0 and distance 5 it is (0, 0, -5)
    // from the target.
    transform().SetPositionAndRotation(center + rotation * eng::vec3(0.f, 0.f, -distance), rotation);
    transform().LookAt(center);
}

void SimpleCameraOrbit::Register(eng::TypeRegistry& registry) {
    registry.Add<SimpleCameraOrbit>("SimpleCameraOrbit")
        .Field("target", &SimpleCameraOrbit::target)
        .Field("distance", &SimpleCameraOrbit::distance)
        .Field("xSpeed", &SimpleCameraOrbit::xSpeed)
        .Field("ySpeed", &SimpleCameraOrbit::ySpeed)
        .Field("yMinLimit", &SimpleCameraOrbit::yMinLimit)
        .Field("yMaxLimit", &SimpleCameraOrbit::yMaxLimit)
        .Field("x", &SimpleCameraOrbit::x)
        .Field("y", &SimpleCameraOrbit::y);
}
