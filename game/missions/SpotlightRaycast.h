#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RaycastFilter.h"

namespace eng {
class RectTransform;
class TypeRegistry;
} // namespace eng

// A dark overlay with a round hole: it catches every touch except those inside the hole, which reach
// the control beneath. The hole is round in the overlay's normalised coordinates, so an oblong overlay
// has an oval hole on screen.
class SpotlightRaycast final : public eng::Component, public eng::RaycastFilter {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::RectTransform> overlayRect;
    eng::vec2 holeCenterUV{0.5f};                   // 0..1 on each axis of the overlay
    float radius = 0.1f;                            // in the same normalised units

    [[nodiscard]] bool IsRaycastLocationValid(eng::vec2 screenPoint) const override;
};
