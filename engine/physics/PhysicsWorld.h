#pragma once
// The world's physics on Bullet. Colliders and bodies register themselves while enabled; before each
// step or query the module picks up moved transforms and changed fields. Contacts are gathered after
// each step and delivered afterwards, in creation order of the colliders, to every component of both
// objects (and of the rigid body's object when the collider sits on a child). Queries test only what
// their layer mask and trigger rule let through, before any exact shape test.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

class Collider;
class Rigidbody;

enum class QueryTriggers { Collide, Ignore };

struct RaycastHit {
    vec3 point{0};
    vec3 normal{0};
    float distance = 0.f;   // m from the origin
    Ref<Collider> collider;
};

// What an overlap query found: the usual handful lives inside the list, so a query allocates nothing.
using ColliderList = InlineVector<Ref<Collider>, 16>;

class PhysicsWorld final : public Module {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // settings
    void SetGravity(vec3 gravity);           // m/s^2, default (0, -9.81, 0)
    [[nodiscard]] vec3 Gravity() const;

    // queries (ignore: a collider the query never reports, such as the caller's own)
    [[nodiscard]] std::optional<RaycastHit> Raycast(vec3 origin, vec3 direction, float maxDistance = 1e6f,
                                                    uint32_t layerMask = Layers::kAll,
                                                    QueryTriggers triggers = QueryTriggers::Collide,
                                                    const Collider* ignore = nullptr);
    // Every collider along the ray, nearest first.
    [[nodiscard]] std::vector<RaycastHit> RaycastAll(vec3 origin, vec3 direction, float maxDistance = 1e6f,
                                                     uint32_t layerMask = Layers::kAll,
                                                     QueryTriggers triggers = QueryTriggers::Collide);
    [[nodiscard]] std::optional<RaycastHit> SphereCast(vec3 origin, float radius, vec3 direction, float maxDistance,
                                                       uint32_t layerMask = Layers::kAll,
                                                       QueryTriggers triggers = QueryTriggers::Collide,
                                                       const Collider* ignore = nullptr);
    // One entry per collider touching the sphere, in creation order.
    [[nodiscard]] ColliderList OverlapSphere(vec3 center, float radius, uint32_t layerMask = Layers::kAll,
                                             QueryTriggers triggers = QueryTriggers::Collide);
    [[nodiscard]] bool CheckSphere(vec3 center, float radius, uint32_t layerMask = Layers::kAll,
                                   QueryTriggers triggers = QueryTriggers::Collide);
    [[nodiscard]] ColliderList OverlapBox(vec3 center, vec3 halfExtents, quat rotation = quat(1, 0, 0, 0),
                                          uint32_t layerMask = Layers::kAll,
                                          QueryTriggers triggers = QueryTriggers::Collide);

    // Stops (or restores) contacts and responses between two colliders.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    [[nodiscard]] bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

    // Runs the module's part of a physics step now (tests and tools; the world calls it itself).
    void Step(float seconds);

    // module
    void Run(Phase phase) override;

    // used by the components
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    CollisionFlags MoveController(CharacterController& c, vec3 displacement);
    [[nodiscard]] vec3 BodyVelocity(const Rigidbody& b, bool angular) const;
    void SetBodyVelocity(Rigidbody& b, vec3 v, bool angular);
    void AddBodyForce(Rigidbody& b, vec3 f, ForceMode mode, bool torque);
    [[nodiscard]] bool BodySleeping(const Rigidbody& b) const;
    void WakeBody(Rigidbody& b);

private:
    struct Impl;             // the Bullet world and the slots of colliders and bodies
    class ContactEvents;     // contacts gathered after a step and delivered as enter, stay and exit
    class CharacterMover;    // the character controller's sweep and slide
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
