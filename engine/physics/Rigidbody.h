#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(int(a) | int(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints bit) { return (int(set) & int(bit)) == int(bit); }

// A simulated body made of the non-trigger colliders on its object and on children without a body of
// their own. Dynamic bodies write their pose back to the transform after each physics step; kinematic
// bodies follow their transform. Moving a dynamic body's transform by script teleports it.
class Rigidbody final : public Component {
public:
    // scene data (changes are picked up before the next step)
    float mass = 1.f;            // kg
    float drag = 0.f;            // linear damping, 1/s
    float angularDrag = 0.05f;   // angular damping, 1/s
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    // state
    [[nodiscard]] vec3 Velocity() const;              // m/s
    void SetVelocity(vec3 velocity);
    [[nodiscard]] vec3 AngularVelocity() const;       // rad/s
    void SetAngularVelocity(vec3 velocity);
    [[nodiscard]] bool IsSleeping() const;
    void WakeUp();

    // forces: Force and Acceleration act over the next step; Impulse and VelocityChange act now
    void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);

    [[nodiscard]] bool IsSimulated() const { return slot_ >= 0; }   // enabled on an active object

private:
    void OnEnable() override;
    void OnDisable() override;

    friend class PhysicsWorld;
    int slot_ = -1;
    // kept while the body is not (yet) in the simulation
    vec3 velocity_{0}, angularVelocity_{0};
};

} // namespace eng
