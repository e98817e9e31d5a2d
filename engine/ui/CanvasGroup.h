#pragma once
#include "engine/core/Component.h"

namespace eng {

class GameObject;

// Fades and gates a whole subtree: its alpha multiplies into every graphic below, interactable off
// disables every control below, blocksRaycasts off lets pointers pass through everything below.
class CanvasGroup final : public Component {
public:
    // scene data
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Over the object and its ancestors (up to a group that ignores its parents).
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool AllowsInteraction(const GameObject& object);
    [[nodiscard]] static bool BlocksRaycasts(const GameObject& object);
};

} // namespace eng
