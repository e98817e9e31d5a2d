#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class CanvasGroup;
class Transform;
class TypeRegistry;
} // namespace eng

// An info sign that fades in while the activator (the main camera unless set) is near and, optionally,
// looking at it; Space opens its detail panel.
class ProximityActivate final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Transform> distanceActivator, lookAtActivator, activator;
    float distance = 0.f;               // m
    bool activeState = false;
    eng::Ref<eng::CanvasGroup> target, infoPanel;
    eng::ObjectRef infoIcon;
    bool lookAtCamera = false;
    bool enableInfoPanel = false;

private:
    static constexpr float kLookDot = 0.95f;
    static constexpr float kPanelRate = 10.f;   // 1/s
    static constexpr float kTurnRate = 5.f;     // 1/s

    void OnStart() override;
    void OnUpdate() override;
    [[nodiscard]] bool IsNear() const;

    eng::quat originRotation{1.f, 0.f, 0.f, 0.f};
    float alpha = -1.f;   // fade direction of target
};
