#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;
struct ControllerHit;

namespace detail {
// Dense keys for the types components are looked up by (GetComponent<T>, FindObjectsOfType<T>), handed
// out on first use, so that a lookup indexes a table instead of comparing type names.
int NextComponentKey();
template <class T> int ComponentKey() {
    static const int key = NextComponentKey();
    return key;
}
// One concrete component class: for each looked-up type, whether it is one, learnt by a single cast.
struct ComponentClass {
    std::vector<signed char> isA;   // by component key: -1 not asked yet, 0 no, 1 yes
};
ComponentClass* ClassOf(const Component& component);
} // namespace detail

// A behaviour attached to a GameObject. Created only through the world (AddComponent, templates, scenes).
// Every hook is optional. Order within one frame: physics-step hooks, first-frame, frame, routines and
// delayed calls, animation, late frame; destroys happen at the end of the frame.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // lifecycle hooks
    virtual void OnCreate() {}        // once, when the object is first active (inside load / instantiate)
    virtual void OnEnable() {}
    virtual void OnStart() {}         // once, just before the first frame hook
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}   // once per physics step
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}       // only when OnCreate ran

    // contacts (delivered after each physics step)
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerHit(const ControllerHit&) {}

    // application
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // identity
    [[nodiscard]] GameObject& gameObject() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const;
    [[nodiscard]] ObjectRef Object() const;
    [[nodiscard]] HandleId Id() const { return id_; }
    template <class T = Component> [[nodiscard]] Ref<T> Self() const { return Ref<T>(id_); }
    [[nodiscard]] const std::string& TypeName() const;
    // This component is a T (or derives from one); answered from memory after the first time per class.
    template <class T> [[nodiscard]] bool Is() const {
        if constexpr (std::is_base_of_v<T, Component>) return true;
        else
            return IsKey(detail::ComponentKey<T>(),
                         [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    // enabling (the Transform cannot be disabled)
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;

    // siblings
    template <class T> [[nodiscard]] Ref<T> GetComponent() const;
    template <class T> [[nodiscard]] Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] Ref<T> GetComponentInParent() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    // routines
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // delayed calls on game time; a zero delay fires in the next scheduler pass, never inside the caller
    template <class T> void Invoke(void (T::*method)(), float delay) {
        InvokeImpl(InvokeKey::Of(method), &CallMethod<T>, delay, -1.f);
    }
    template <class T> void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        InvokeImpl(InvokeKey::Of(method), &CallMethod<T>, delay, rate);
    }
    template <class T> void CancelInvoke(void (T::*method)()) { CancelInvokeImpl(InvokeKey::Of(method)); }
    void CancelInvoke();
    template <class T> [[nodiscard]] bool IsInvoking(void (T::*method)()) const {
        return IsInvokingImpl(InvokeKey::Of(method));
    }
    [[nodiscard]] bool IsInvoking() const;

private:
    friend class World;
    friend class GameObject;
    friend class ObjectBuilder;
    void InvokeImpl(InvokeKey key, Scheduler::MethodThunk call, float delay, float rate);
    // The member function the key names, on the owner (the key keeps the pointer's bytes).
    template <class T> static void CallMethod(Component& owner, const InvokeKey& key) {
        void (T::*method)() = nullptr;
        std::memcpy(&method, key.bytes.data(), sizeof(method));
        (static_cast<T&>(owner).*method)();
    }
    void CancelInvokeImpl(InvokeKey key);
    bool IsInvokingImpl(InvokeKey key) const;
    using CastTest = bool (*)(const Component&);
    bool IsKey(int key, CastTest cast) const {
        if (class_ && size_t(key) < class_->isA.size() && class_->isA[size_t(key)] >= 0)
            return class_->isA[size_t(key)] != 0;
        return Learn(key, cast);
    }
    bool Learn(int key, CastTest cast) const;

    GameObject* object_ = nullptr;
    HandleId id_;
    const struct TypeInfo* type_ = nullptr;
    detail::ComponentClass* class_ = nullptr;   // shared by the class; set when the world takes the component
    uint64_t sequence_ = 0;    // creation order, for stable hook order
    int order_ = 0;            // per-type execution order
    bool enabled_ = true;
    bool created_ = false;     // OnCreate ran
    bool started_ = false;     // OnStart ran
    bool enabledHookOn_ = false; // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;   // marked, or gone at the end of the frame
};

} // namespace eng

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
