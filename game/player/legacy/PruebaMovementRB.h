#pragma once
#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
class TypeRegistry;
} // namespace eng

// A test mover kept inside a box: the axes push a rigid body one direction at a time and lean its yaw.
class PruebaMovementRB final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float horizRange = 6.f;       // m either side of 0 in x
    float vertiRange = 6.f;       // m either side of 0 in z
    float speed = 50.f;           // m/s of velocity change per second of input
    float Yspeed = 100.f;         // deg/s of yaw at full horizontal axis
    float rotSmoothTime = 0.5f;   // times the step time
    float currentRot = 0.f;       // deg
    float rotVel = 0.f;           // deg/s

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    eng::Ref<eng::Rigidbody> body;
};
