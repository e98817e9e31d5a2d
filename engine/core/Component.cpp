#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace eng {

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
    if (dynamic_cast<Transform*>(this)) return;
    enabled_ = enabled;
    if (!enabled) {
        if (enabledHookOn_) {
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

void Component::InvokeImpl(InvokeKey key, std::function<void()> call, float delay, float rate) {
    world().scheduler().Invoke(id_, key, std::move(call), delay, rate);
}
void Component::CancelInvokeImpl(InvokeKey key) { world().scheduler().CancelInvoke(id_, key); }
bool Component::IsInvokingImpl(InvokeKey key) const { return world().scheduler().IsInvoking(id_, key); }
void Component::CancelInvoke() { world().scheduler().CancelInvokes(id_); }
bool Component::IsInvoking() const { return world().scheduler().IsInvoking(id_); }

} // namespace eng
