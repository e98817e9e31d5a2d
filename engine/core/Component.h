#pragma once
#include <string>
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
        InvokeImpl(InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1.f);
    }
    template <class T> void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        InvokeImpl(InvokeKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, rate);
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
    void InvokeImpl(InvokeKey key, std::function<void()> call, float delay, float rate);
    void CancelInvokeImpl(InvokeKey key);
    bool IsInvokingImpl(InvokeKey key) const;

    GameObject* object_ = nullptr;
    HandleId id_;
    const struct TypeInfo* type_ = nullptr;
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
