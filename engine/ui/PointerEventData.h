#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace eng {

// One pointer (mouse button or finger) as the handlers see it. Screen points are pixels from the
// bottom-left corner of the screen, +Y up.
struct PointerEventData {
    int pointerId = 0;          // finger id, or -1 for the mouse
    int button = 0;             // 0 left, 1 right, 2 middle
    vec2 position{0.f};         // px
    vec2 delta{0.f};            // px moved since the previous event of this pointer
    vec2 pressPosition{0.f};    // px where it went down
    ObjectRef pressed;          // the object that took the press, if any
    bool dragging = false;
};

} // namespace eng
