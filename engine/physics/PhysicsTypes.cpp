/*
 * Registers the physics components, their fields and the constraint flags with the global type
 * registry under string names. The four collider shapes name Collider as their base, so center and
 * isTrigger are listed once.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

void RegisterPhysicsTypes() {
    // The strings are independent of the member names: renaming a member breaks the build here,
    // while its registered name stays until the string is edited.
    auto& r = TypeRegistry::Global();
    r.Add<Collider>("Collider").Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
    r.Add<BoxCollider>("BoxCollider").Inherit<Collider>().Field("size", &BoxCollider::size);
    r.Add<SphereCollider>("SphereCollider").Inherit<Collider>().Field("radius", &SphereCollider::radius);
    r.Add<CapsuleCollider>("CapsuleCollider")
        .Inherit<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    r.Add<MeshCollider>("MeshCollider").Inherit<Collider>().Field("mesh", &MeshCollider::mesh).Field("size", &MeshCollider::size);
    // Has no Inherit call and lists center itself, which leaves isTrigger out; PhysicsWorld treats
    // a controller as solid whatever that flag says.
    r.Add<CharacterController>("CharacterController")
        .Field("center", &CharacterController::center)
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth);

    // ApplyBodySettings reads bits 1 to 3 as position x, y, z and bits 4 to 6 as rotation x, y, z,
    // so the enumerators must keep to those bits.
    r.AddEnum<RigidbodyConstraints>({{"None", 0},
                                     {"FreezePositionX", int(RigidbodyConstraints::FreezePositionX)},
                                     {"FreezePositionY", int(RigidbodyConstraints::FreezePositionY)},
                                     {"FreezePositionZ", int(RigidbodyConstraints::FreezePositionZ)},
                                     {"FreezeRotationX", int(RigidbodyConstraints::FreezeRotationX)},
                                     {"FreezeRotationY", int(RigidbodyConstraints::FreezeRotationY)},
                                     {"FreezeRotationZ", int(RigidbodyConstraints::FreezeRotationZ)},
                                     {"FreezePosition", int(RigidbodyConstraints::FreezePosition)},
                                     {"FreezeRotation", int(RigidbodyConstraints::FreezeRotation)},
                                     {"FreezeAll", int(RigidbodyConstraints::FreezeAll)}});
    // While a body is registered its velocity lives in Bullet, and velocity_ and angularVelocity_
    // may lag behind. Hence the two accessor pairs at the end instead of plain fields.
    r.Add<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Property("velocity", &Rigidbody::Velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::AngularVelocity, &Rigidbody::SetAngularVelocity);
}

} // namespace eng
