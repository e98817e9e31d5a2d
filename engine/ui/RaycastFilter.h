#pragma once
#include "engine/core/Math.h"

namespace eng {

// A component on a pointer target (or above it) that can refuse a hit at some screen points:
// false lets the pointer through to whatever lies beneath.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    [[nodiscard]] virtual bool IsRaycastLocationValid(vec2 screenPoint) const = 0;
};

} // namespace eng
