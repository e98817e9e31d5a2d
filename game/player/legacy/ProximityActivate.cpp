/*
 * Turns the distance and view test of IsNear into an on/off state, which then drives a linear fade
 * of `target`, an eased fade of `infoPanel` and an optional turn towards the activator. The state
 * changes only when the test result flips, while the fades and the turn run every frame.
 */
#include "game/player/legacy/ProximityActivate.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"

void ProximityActivate::OnStart() {
    originRotation = transform().Rotation();
    alpha = activeState ? 1.f : -1.f;
    if (!activator)
        if (auto cam = eng::Camera::Main()) activator = eng::Ref<eng::Transform>(&cam->transform());
    if (auto* icon = infoIcon.Get()) icon->SetActive(static_cast<bool>(infoPanel));
    if (!distanceActivator || !activator)
        eng::Log::Warning("ProximityActivate on ", gameObject().Path(), ": no distanceActivator or activator, it never activates");
}

bool ProximityActivate::IsNear() const {
    if (!distanceActivator || !activator) return false;
    const eng::vec3 from = activator->Position();
    // The limit is exclusive, so the default distance of 0 never counts as near.
    if (glm::distance(from, distanceActivator->Position()) >= distance) return false;
    if (!lookAtActivator) return true;
    const eng::vec3 toTarget = eng::math::Normalized(lookAtActivator->Position() - from);
    // A cosine of 0.95 is about 18 degrees, so the target must lie within that narrow cone around
    // the view direction.
    return glm::dot(activator->Forward(), toTarget) > kLookDot;
}

void ProximityActivate::OnUpdate() {
    const float dt = world().time().deltaTime;
    const bool near = IsNear();
    if (near && !activeState) {
        activeState = true;
        alpha = 1.f;
    } else if (!near && activeState) {
        activeState = false;
        // Forgets the choice on leaving, so a panel left open isn't carried over to the next
        // visit.
        enableInfoPanel = false;
        alpha = -1.f;
    }
    // With `alpha` at plus or minus 1, a full fade takes one second.
    if (target) target->alpha = std::clamp(target->alpha + alpha * dt, 0.f, 1.f);
    if (infoPanel) {
        if (world().GetModule<eng::Input>().GetKeyDown("Space")) enableInfoPanel = !enableInfoPanel;
        const float goal = enableInfoPanel && alpha > 0.f ? 1.f : 0.f;
        // Closes a share of the gap: a 0.02 s frame gives 10 * 0.02 = 0.2, and the cap at 1 keeps
        // a long frame from overshooting.
        infoPanel->alpha += (goal - infoPanel->alpha) * std::min(kPanelRate * dt, 1.f);
    }
    if (lookAtCamera) {
        eng::quat goal = originRotation;
        if (activeState && activator) goal = eng::math::LookRotation(activator->Position() - transform().Position());
        transform().SetRotation(eng::math::Slerp(transform().Rotation(), goal, std::min(kTurnRate * dt, 1.f)));
    }
}

void ProximityActivate::Register(eng::TypeRegistry& registry) {
    registry.Add<ProximityActivate>("ProximityActivate")
        .Field("distanceActivator", &ProximityActivate::distanceActivator)
        .Field("lookAtActivator", &ProximityActivate::lookAtActivator)
        .Field("activator", &ProximityActivate::activator)
        .Field("distance", &ProximityActivate::distance)
        .Field("activeState", &ProximityActivate::activeState)
        .Field("target", &ProximityActivate::target)
        .Field("infoPanel", &ProximityActivate::infoPanel)
        .Field("infoIcon", &ProximityActivate::infoIcon)
        .Field("lookAtCamera", &ProximityActivate::lookAtCamera)
        .Field("enableInfoPanel", &ProximityActivate::enableInfoPanel);
}
