/*
 * Runs the parts of Component that need the object and its world: accessors, routines and delayed
 * calls are passed on to them, enable changes are turned into hook calls, and type questions are
 * answered from a table. Is<T>() reads that per-class table in the header and drops into Learn
 * only when it holds no answer. Routines and delayed calls are filed with the scheduler under this
 * component's id, and the same id cancels them.
 */
#include "engine/core/Component.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace eng {

namespace detail {
int NextComponentKey() {
    static std::atomic<int> next{0};
    return next++;
}

// typeid of a polymorphic reference gives the concrete class, so all its instances share one
// entry. Each entry sits behind a unique_ptr, so the returned pointer stays valid when the map
// rehashes.
ComponentClass* ClassOf(const Component& component) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::unique_ptr<ComponentClass>> classes;
    std::lock_guard lock(mutex);
    auto& entry = classes[std::type_index(typeid(component))];
    if (!entry) entry = std::make_unique<ComponentClass>();
    return entry.get();
}
} // namespace detail

bool Component::Learn(int key, CastTest cast) const {
    const bool is = cast(*this);
    if (!class_) return is;
    // The table belongs to the class, not to this component: every component of the class shares the answer.
    auto& isA = class_->isA;
    // New slots start at -1, not asked: key 5 on a table of 2 grows it to 6, and slots 2 to 4 stay
    // unknown.
    if (size_t(key) >= isA.size()) isA.resize(size_t(key) + 1, -1);
    isA[size_t(key)] = is ? 1 : 0;
    return is;
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }
ObjectRef Component::Object() const { return object_->Self(); }
bool Component::CompareTag(std::string_view tag) const { return object_->CompareTag(tag); }

const std::string& Component::TypeName() const {
    static const std::string unregistered = "(unregistered)";
    return type_ ? type_->name : unregistered;
}

bool Component::IsActiveAndEnabled() const { return enabled_ && object_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (Is<Transform>()) return;
    enabled_ = enabled;
    if (!enabled) {
        if (enabledHookOn_) {
            // Cleared before the call, so a SetEnabled made inside OnDisable finds the hook
            // already accounted for.
            enabledHookOn_ = false;
            OnDisable();
        }
    } else if (created_ && object_->ActiveInHierarchy() && !enabledHookOn_) {
        enabledHookOn_ = true;
        OnEnable();
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!object_->ActiveInHierarchy()) {
        Log::Warning("Routine not started: ", object_->Name(), " is inactive");
        return {};
    }
    return world().scheduler().Start(id_, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { world().scheduler().Stop(id); }
void Component::StopAllRoutines() { world().scheduler().StopAll(id_); }

void Component::InvokeImpl(InvokeKey key, Scheduler::MethodThunk call, float delay, float rate) {
    world().scheduler().Invoke(id_, key, call, delay, rate);
}
void Component::CancelInvokeImpl(InvokeKey key) { world().scheduler().CancelInvoke(id_, key); }
bool Component::IsInvokingImpl(InvokeKey key) const { return world().scheduler().IsInvoking(id_, key); }
void Component::CancelInvoke() { world().scheduler().CancelInvokes(id_); }
bool Component::IsInvoking() const { return world().scheduler().IsInvoking(id_); }

} // namespace eng
