/*
 * Makes animator components and their controllers loadable from data: the component's fields go
 * into the type registry, and each "animators" content entry is parsed into a controller and
 * stored as an asset under its entry name.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/content/Content.h"
#include "engine/core/Assets.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

void RegisterAnimTypes() {
    auto& r = TypeRegistry::Global();
    r.AddEnum<AnimatorUpdateMode>({{"normal", int(AnimatorUpdateMode::Normal)}, {"unscaled", int(AnimatorUpdateMode::UnscaledTime)}});
    r.Add<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("updateMode", &Animator::updateMode);

    Content::AddKind("animators", [](const std::string& name, const Json& value, std::string& error) {
        auto ctl = AnimatorController::FromJson(value, error);
        if (!ctl) return false;
        // Must equal the asset key, since saved scene fields refer to a controller by this name.
        ctl->name = name;
        Assets::Add<AnimatorController>(name, std::move(ctl));
        return true;
    });
}

} // namespace eng
