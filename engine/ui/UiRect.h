#pragma once
#include "engine/core/Math.h"

namespace eng {

// An axis-aligned rectangle: min corner and size. UI space has +Y up.
struct UiRect {
    vec2 min{0.f};
    vec2 size{0.f};

    [[nodiscard]] vec2 Max() const { return min + size; }
    [[nodiscard]] vec2 Center() const { return min + size * 0.5f; }
    [[nodiscard]] float Width() const { return size.x; }
    [[nodiscard]] float Height() const { return size.y; }
    [[nodiscard]] bool Contains(vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

} // namespace eng
