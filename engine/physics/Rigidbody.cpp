/*
 * Forwards body state and force calls to the world's PhysicsWorld, where a trailing bool picks the
 * angular variant (true) or the linear one (false). Queries look the module up with FindModule
 * and, if that gives null, fall back to the stored velocities or to not sleeping; calls that
 * change a body's motion use GetModule. Enabling adds the body and disabling removes it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

vec3 Rigidbody::Velocity() const {
    auto* p = world().FindModule<PhysicsWorld>();
    return p ? p->BodyVelocity(*this, false) : velocity_;
}
void Rigidbody::SetVelocity(vec3 v) { world().GetModule<PhysicsWorld>().SetBodyVelocity(*this, v, false); }
vec3 Rigidbody::AngularVelocity() const {
    auto* p = world().FindModule<PhysicsWorld>();
    return p ? p->BodyVelocity(*this, true) : angularVelocity_;
}
void Rigidbody::SetAngularVelocity(vec3 v) { world().GetModule<PhysicsWorld>().SetBodyVelocity(*this, v, true); }
bool Rigidbody::IsSleeping() const {
    auto* p = world().FindModule<PhysicsWorld>();
    return p && p->BodySleeping(*this);
}
void Rigidbody::WakeUp() { world().GetModule<PhysicsWorld>().WakeBody(*this); }
void Rigidbody::AddForce(vec3 force, ForceMode mode) { world().GetModule<PhysicsWorld>().AddBodyForce(*this, force, mode, false); }
void Rigidbody::AddTorque(vec3 torque, ForceMode mode) { world().GetModule<PhysicsWorld>().AddBodyForce(*this, torque, mode, true); }

void Rigidbody::OnEnable() { world().GetModule<PhysicsWorld>().AddBody(*this); }
void Rigidbody::OnDisable() {
    // Without a physics module there is nothing to remove the body from, so null is accepted here.
    if (auto* p = world().FindModule<PhysicsWorld>()) p->RemoveBody(*this);
}

} // namespace eng
