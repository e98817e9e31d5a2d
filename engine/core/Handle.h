#pragma once
// Generational handles: the only way one object refers to another. A handle is a slot index plus the
// generation that slot had when the handle was made; once the object is gone (or its world is gone) the
// generations no longer match and the handle reads as empty. Index 0 is the null handle.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <type_traits>

namespace eng {

class World;
class GameObject;
class Component;

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const HandleId&) const = default;
    explicit operator bool() const { return index != 0; }
};

namespace detail {
// Both resolve against the current world; an empty or stale id gives nullptr.
GameObject* ResolveObject(HandleId id);
Component* ResolveComponent(HandleId id);
HandleId ObjectIdOf(const GameObject& object);
HandleId ComponentIdOf(const Component& component);
[[noreturn]] void NullHandleAccess(const char* what);
} // namespace detail

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    explicit ObjectRef(HandleId id) : id_(id) {}
    ObjectRef(const GameObject* object) : id_(object ? detail::ObjectIdOf(*object) : HandleId{}) {}

    [[nodiscard]] GameObject* Get() const { return id_ ? detail::ResolveObject(id_) : nullptr; }
    GameObject* operator->() const {
        GameObject* o = Get();
        if (!o) detail::NullHandleAccess("ObjectRef");
        return o;
    }
    GameObject& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool IsNull() const { return !id_; }       // never set, as opposed to gone
    [[nodiscard]] HandleId Id() const { return id_; }
    bool operator==(const ObjectRef& o) const { return id_ == o.id_; }
    void Reset() { id_ = {}; }

private:
    HandleId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(HandleId id) : id_(id) {}
    Ref(const T* component) : id_(component ? detail::ComponentIdOf(*component) : HandleId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.Id()) {}

    [[nodiscard]] T* Get() const {
        if (!id_) return nullptr;
        return static_cast<T*>(detail::ResolveComponent(id_));
    }
    T* operator->() const {
        T* c = Get();
        if (!c) detail::NullHandleAccess("Ref");
        return c;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool IsNull() const { return !id_; }
    [[nodiscard]] HandleId Id() const { return id_; }
    template <class U> bool operator==(const Ref<U>& o) const { return id_ == o.Id(); }
    void Reset() { id_ = {}; }

    // Checked downcast: empty when the component is not a U.
    template <class U> [[nodiscard]] Ref<U> As() const {
        if (auto* c = Get()) {
            if (auto* u = dynamic_cast<U*>(static_cast<Component*>(c))) return Ref<U>(u);
        }
        return {};
    }

private:
    HandleId id_;
};

} // namespace eng

template <> struct std::hash<eng::HandleId> {
    size_t operator()(const eng::HandleId& id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.index) << 32) | id.generation);
    }
};
