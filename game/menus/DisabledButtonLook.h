#pragma once
#include "engine/core/Component.h"

namespace eng {
class CanvasGroup;
class Selectable;
class TypeRegistry;
}

// Fades a button while it cannot be pressed, so a locked Play or an unaffordable upgrade reads as such.
class DisabledButtonLook final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    float disabledAlpha = 0.45f;   // of the whole button while not interactable

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    eng::Ref<eng::Selectable> control;
    eng::Ref<eng::CanvasGroup> group;
};
