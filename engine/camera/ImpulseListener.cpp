#include "engine/camera/ImpulseListener.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace eng {

void ImpulseListener::OnCreate() { world().GetModule<CameraRig>(); }

void ImpulseListener::ApplyShake(vec3 offset) {
    Transform& t = transform();
    // somebody placed the camera since our last shake (the orbit rig, a script): the old offset is gone
    vec3 base = t.Version() == versionAfterApply_ ? t.Position() - applied_ : t.Position();
    vec3 next = offset * gain;
    if (base + next != t.Position()) t.SetPosition(base + next);
    applied_ = next;
    versionAfterApply_ = t.Version();
}

void ImpulseListener::OnDisable() {
    if (applied_ != vec3(0.f)) {
        Transform& t = transform();
        if (t.Version() == versionAfterApply_) t.SetPosition(t.Position() - applied_);
        applied_ = vec3(0.f);
        versionAfterApply_ = t.Version();
    }
}

} // namespace eng
