/*
 * Keeps an object's place in the hierarchy and its position, rotation and scale. The local values
 * are the source; the world matrix is a cache that setters mark stale for the whole subtree and
 * LocalToWorld rebuilds on demand. World-space setters convert into the parent's space and then go
 * through the local ones. Each transform sits in exactly one sibling list, its parent's children
 * or its scene's roots, and SetParent moves it between them.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

namespace detail {
const std::vector<Transform*>& ChildrenOf(const Transform& t) { return t.Children(); }
GameObject* ParentObjectOf(const Transform& t) { return t.Parent() ? &t.Parent()->gameObject() : nullptr; }
GameObject& ObjectOf(const Transform& t) { return t.gameObject(); }
} // namespace detail

// Descends even where a child is already dirty, so each version_ in the subtree rises with every
// change above it.
void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    ++gameObject().world().changeStamp_;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(quat q) {
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(vec3 s) {
    localScale_ = s;
    MarkDirty();
}

// Applies scale first, then rotation, then translation, then the parent's matrix. Asking for one
// matrix also refreshes any stale ancestors on the way up.
const mat4& Transform::LocalToWorld() const {
    if (dirty_) {
        mat4 local = glm::translate(mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                     glm::scale(mat4(1), localScale_);
        world_ = parent_ ? parent_->LocalToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

vec3 Transform::Position() const { return parent_ ? vec3(LocalToWorld()[3]) : localPosition_; }

void Transform::SetPosition(vec3 p) {
    SetLocalPosition(parent_ ? vec3(glm::inverse(parent_->LocalToWorld()) * vec4(p, 1)) : p);
}

// Composed from the quaternions and not taken from the matrix, so scale cannot distort it.
quat Transform::Rotation() const { return parent_ ? glm::normalize(parent_->Rotation() * localRotation_) : localRotation_; }

void Transform::SetRotation(quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(vec3 p, quat q) {
    SetRotation(q);
    SetPosition(p);
}

// Multiplies axis by axis and ignores rotation between the levels: a parent of (2, 1, 1) over a
// child of (1, 3, 1) gives (2, 3, 1).
vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::Translate(vec3 delta, Space relativeTo) {
    SetPosition(Position() + (relativeTo == Space::Self ? Rotation() * delta : delta));
}

void Transform::Rotate(vec3 eulerDegrees, Space relativeTo) {
    quat r = math::FromEuler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * r);
    else
        SetRotation(r * Rotation());
}

void Transform::RotateAround(vec3 point, vec3 axis, float degrees) {
    quat r = math::AngleAxis(degrees, axis);
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void Transform::LookAt(vec3 target, vec3 up) {
    vec3 d = target - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left as
    // it is.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(math::LookRotation(d, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

std::vector<Transform*>& Transform::Siblings() {
    if (parent_) return parent_->children_;
    return gameObject().GetScene()->roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf also counts the transform itself, so this refuses self-parenting as well as
    // cycles, which would make the walks up the parents endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent ", gameObject().Name(), " under its own descendant ", parent->gameObject().Name());
        return;
    }
    // The world values, the old sibling list and the active state all depend on parent_, so they
    // are read before it changes.
    vec3 worldPos = Position();
    quat worldRot = Rotation();
    vec3 worldScale = LossyScale();
    auto& old = Siblings();
    old.erase(std::remove(old.begin(), old.end(), this), old.end());
    bool wasActive = gameObject().ActiveInHierarchy();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->gameObject().GetScene() != gameObject().GetScene())
            world().MoveToScene(gameObject(), parent->gameObject().GetScene());
    } else {
        gameObject().GetScene()->roots_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent) {
            localRotation_ = glm::normalize(glm::inverse(parent->Rotation()) * worldRot);
            localPosition_ = vec3(glm::inverse(parent->LocalToWorld()) * vec4(worldPos, 1));
            vec3 ps = parent->LossyScale();
            // Divides out the parent's scale: a world scale of 6 under a parent of 2 becomes 3
            // locally. An axis the parent flattens to zero gets 0 and avoids the division.
            localScale_ = vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                               ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    MarkDirty();
    world().HierarchyChanged(gameObject(), wasActive);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop walks a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

Transform* Transform::Child(int index) const {
    return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

// Takes one name per level, and the first child with that name wins, without going back to try a
// namesake. Empty parts and "." are skipped, so "Model//Hand" equals "Model/Hand" and an empty
// path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

int Transform::SiblingIndex() const {
    auto& s = const_cast<Transform*>(this)->Siblings();
    auto it = std::find(s.begin(), s.end(), this);
    return it == s.end() ? 0 : int(it - s.begin());
}

// The index refers to the list after removal: moving A to 1 in A, B, C gives B, A, C. Values
// outside the list clamp to its ends.
void Transform::SetSiblingIndex(int index) {
    auto& s = Siblings();
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& s = Siblings();
    SetSiblingIndex(int(s.size()));
}

} // namespace eng
