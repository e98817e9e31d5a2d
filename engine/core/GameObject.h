/*
 * Defines the scene object that owns its components, and the typed lookups over them. The lookups
 * filter components_ with Is<T>() and skip those marked destroyed; the Get methods hand back
 * handles, so a result can be kept after the component dies. Tree searches go down through
 * VisitTree or up through ParentObjectOf. AddComponent and AddComponentByName both end in
 * AddComponentInternal. The sibling lookups declared in Component are defined at the end, where
 * GameObject is complete.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {

class Transform;
class Scene;
class World;

// A named object in a scene: tag, layer, active flag, a Transform (always its first component) and
// the rest of its components in the order they were added.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int Layer() const { return layer_; }
    void SetLayer(int layer);

    // activation: hooks of the subtree run synchronously inside SetActive
    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    [[nodiscard]] bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    [[nodiscard]] Transform& transform() const { return *transform_; }
    [[nodiscard]] World& world() const { return *world_; }
    [[nodiscard]] Scene* GetScene() const { return scene_; }
    [[nodiscard]] ObjectRef Self() const { return ObjectRef(id_); }
    [[nodiscard]] HandleId Id() const { return id_; }
    [[nodiscard]] std::string Path() const;    // "Root/Child/Grandchild"
    [[nodiscard]] bool IsBeingDestroyed() const { return destroyRequested_; }

    // components
    template <class T> eng::Ref<T> AddComponent();
    Component* AddComponentByName(std::string_view typeName);  // nullptr for an unknown type
    template <class T> [[nodiscard]] eng::Ref<T> GetComponent() const;
    template <class T> [[nodiscard]] std::vector<eng::Ref<T>> GetComponents() const;
    // Calls f on each component GetComponents<T> would give, without building the list; components f
    // adds are not visited.
    template <class T, class F> void ForEachComponent(F&& f) const;
    template <class T> [[nodiscard]] eng::Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] std::vector<eng::Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] eng::Ref<T> GetComponentInParent() const;
    // The raw list: unlike the typed lookups, it does not leave out components marked destroyed.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class ObjectBuilder;
    // Private, so only the friends above can make an object.
    GameObject() = default;
    Component* AddComponentInternal(std::unique_ptr<Component> c, const struct TypeInfo* type);

    // f returns true to go on; false leaves the current object and its children but not the rest
    // of the tree.
    template <class T, class F> void VisitTree(bool includeInactive, F&& f) const;

    World* world_ = nullptr;
    Scene* scene_ = nullptr;
    HandleId id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached: this and every ancestor active
    bool destroyRequested_ = false;
    double destroyAt_ = -1.0;       // game time of a requested destroy; the earliest request holds
    uint64_t sequence_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// Free functions, so the templates below can walk the tree while Transform is only declared.
const std::vector<Transform*>& ChildrenOf(const Transform& t);
GameObject* ParentObjectOf(const Transform& t);
GameObject& ObjectOf(const Transform& t);
} // namespace detail

template <class T> eng::Ref<T> GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>);
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    static_assert(std::is_default_constructible_v<T>);
    // The null type means no registry entry was looked up here; AddComponentByName passes the one
    // it found.
    return eng::Ref<T>(static_cast<T*>(AddComponentInternal(std::make_unique<T>(), nullptr)));
}

template <class T> eng::Ref<T> GameObject::GetComponent() const {
    // Order of adding decides: with two matches the first one wins. Is<T>() has proved the type,
    // so the static_cast needs no check of its own.
    for (auto& c : components_)
        if (!c->destroyed_ && c->template Is<T>()) return eng::Ref<T>(static_cast<T*>(c.get()));
    return {};
}

template <class T> std::vector<eng::Ref<T>> GameObject::GetComponents() const {
    std::vector<eng::Ref<T>> out;
    for (auto& c : components_)
        if (!c->destroyed_ && c->template Is<T>()) out.emplace_back(static_cast<T*>(c.get()));
    return out;
}

template <class T, class F> void GameObject::ForEachComponent(F&& f) const {
    const size_t count = components_.size();
    // Indexes rather than iterators, since f may add components and make the vector reallocate.
    // count keeps additions out of the walk; the second test stops it if the list shrinks.
    for (size_t i = 0; i < count && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->destroyed_ && c->template Is<T>()) f(*static_cast<T*>(c));
    }
}

// Depth first, the object before its children. Without includeInactive an inactive object ends its
// whole branch, the starting object included, so a search from an inactive root finds nothing.
template <class T, class F> void GameObject::VisitTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
        if (!c->destroyed_ && c->template Is<T>())
            if (!f(static_cast<T*>(c.get()))) return;
    // f is passed on as an lvalue, so the levels below share the same callable and what it
    // captured.
    for (Transform* child : detail::ChildrenOf(*transform_)) detail::ObjectOf(*child).VisitTree<T>(includeInactive, f);
}

template <class T> eng::Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    eng::Ref<T> found;
    VisitTree<T>(includeInactive, [&](T* t) {
        // Returning false does not stop the siblings: after a match in the first child, the second
        // child is still visited and its match calls this again. The test keeps the first one.
        if (!found) found = eng::Ref<T>(t);
        return false;
    });
    return found;
}

template <class T> std::vector<eng::Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<eng::Ref<T>> out;
    VisitTree<T>(includeInactive, [&](T* t) {
        out.emplace_back(t);
        return true;
    });
    return out;
}

// Starts at this object itself, then climbs until the parent is null. Active state is not tested,
// so a component on an inactive ancestor is found too.
template <class T> eng::Ref<T> GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = detail::ParentObjectOf(*o->transform_))
        if (auto r = o->GetComponent<T>()) return r;
    return {};
}

} // namespace eng

namespace eng {
template <class T> Ref<T> Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T> Ref<T> Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }
} // namespace eng
