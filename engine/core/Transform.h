/*
 * Places an object in the scene tree: it stores position, rotation and scale relative to the
 * parent and offers world-space reads and edits on top of them. The inline direction helpers go
 * through Rotation() and the point helpers through LocalToWorld(), so those two calls carry the
 * world-space rules. Euler angles are only a view, converted to and from the quaternion.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { Self, World };

// Position, rotation and scale relative to the parent; children in sibling order.
class Transform final : public Component {
public:
    // local
    [[nodiscard]] vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(vec3 p);
    [[nodiscard]] quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(quat q);
    [[nodiscard]] vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(vec3 s);
    // The angles are recomputed from the quaternion, so the triple read back may differ from the
    // one set while describing the same turn.
    [[nodiscard]] vec3 LocalEulerAngles() const { return math::ToEuler(localRotation_); }
    void SetLocalEulerAngles(vec3 degrees) { SetLocalRotation(math::FromEuler(degrees)); }

    // world
    [[nodiscard]] vec3 Position() const;
    void SetPosition(vec3 p);
    [[nodiscard]] quat Rotation() const;
    void SetRotation(quat q);
    [[nodiscard]] vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
    void SetEulerAngles(vec3 degrees) { SetRotation(math::FromEuler(degrees)); }
    void SetPositionAndRotation(vec3 p, quat q);
    [[nodiscard]] vec3 LossyScale() const;
    [[nodiscard]] vec3 Forward() const { return Rotation() * math::kForward; }
    [[nodiscard]] vec3 Right() const { return Rotation() * math::kRight; }
    [[nodiscard]] vec3 Up() const { return Rotation() * math::kUp; }
    void SetForward(vec3 forward) { SetRotation(math::LookRotation(forward)); }
    [[nodiscard]] const mat4& LocalToWorld() const;
    // Inverts the matrix on each call and needs a scale with no zero axis, as a flattened matrix
    // has no inverse. Keep the result when converting many points.
    [[nodiscard]] mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    [[nodiscard]] vec3 TransformPoint(vec3 p) const { return vec3(LocalToWorld() * vec4(p, 1)); }
    [[nodiscard]] vec3 InverseTransformPoint(vec3 p) const { return vec3(WorldToLocal() * vec4(p, 1)); }
    // Turns only, without scale or position: for a root at (5, 0, 0) with scale 2 and no rotation,
    // TransformPoint takes (1, 0, 0) to (7, 0, 0), while this returns (1, 0, 0).
    [[nodiscard]] vec3 TransformDirection(vec3 d) const { return Rotation() * d; }
    [[nodiscard]] vec3 InverseTransformDirection(vec3 d) const { return glm::inverse(Rotation()) * d; }

    void Translate(vec3 delta, Space relativeTo = Space::Self);
    void Rotate(vec3 eulerDegrees, Space relativeTo = Space::Self);
    void RotateAround(vec3 point, vec3 axis, float degrees);
    void LookAt(vec3 target, vec3 up = math::kUp);
    void LookAt(const Transform& target, vec3 up = math::kUp) { LookAt(target.Position(), up); }

    // hierarchy
    [[nodiscard]] Transform* Parent() const { return parent_; }
    [[nodiscard]] Transform& Root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void DetachChildren();
    [[nodiscard]] int ChildCount() const { return int(children_.size()); }
    [[nodiscard]] Transform* Child(int index) const;    // nullptr out of range
    // The live list, not a copy: loop over a copy when the body adds, removes or reorders
    // children.
    [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
    [[nodiscard]] Transform* Find(std::string_view path) const;   // "Child/Grandchild"
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
    [[nodiscard]] int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped whenever the world matrix may have changed; modules compare it to see movement.
    [[nodiscard]] uint64_t Version() const { return version_; }

private:
    friend class World;
    friend class GameObject;
    void MarkDirty();
    std::vector<Transform*>& Siblings();

    vec3 localPosition_{0};
    // GLM's constructor takes w first, so this is the identity rotation.
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    Transform* parent_ = nullptr;           // owned by the world; never dangles (cleared on destroy)
    std::vector<Transform*> children_;
    mutable mat4 world_{1};
    // Mutable, like the matrix, so that const methods may update the cache.
    mutable bool dirty_ = true;
    // Not mutable, so a const read can't bump it.
    uint64_t version_ = 0;
};

} // namespace eng
