#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

// Clips its children to its rectangle: nothing outside is drawn or hit (a scroll view's viewport).
class RectMask final : public Component {
public:
    [[nodiscard]] bool Contains(vec2 screenPoint) const;
};

} // namespace eng
