/*
 * Turns one pointer's position, or values set directly, into a pair of axes within the unit
 * circle. PointerDown claims a pointer inside the rectangle, and drags and releases from other
 * pointers are ignored until that one lets go. -2 stands for no pointer, as -1 is the mouse.
 */
#include "engine/input/OnScreenJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {

void OnScreenJoystick::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        dragging_ = false;
        pointer_ = -2;
        axes_ = vec2(0.f);
    }
}

void OnScreenJoystick::SetRect(vec2 min, vec2 size) {
    // Written as a negated "greater than" so that NaN sizes are refused too; MoveKnob divides by
    // the shorter side and relies on this.
    if (!(size.x > 0.f && size.y > 0.f)) {
        Log::Warning("OnScreenJoystick ", name_, ": refused rectangle size ", size.x, "x", size.y);
        return;
    }
    rectMin_ = min;
    rectSize_ = size;
}

bool OnScreenJoystick::Contains(vec2 p) const {
    return rectSize_.x > 0.f && p.x >= rectMin_.x && p.y >= rectMin_.y && p.x <= rectMin_.x + rectSize_.x &&
           p.y <= rectMin_.y + rectSize_.y;
}

bool OnScreenJoystick::PointerDown(int pointerId, vec2 position) {
    if (!enabled_ || dragging_ || !Contains(position)) return false;
    dragging_ = true;
    pointer_ = pointerId;
    MoveKnob(position);
    return true;
}

void OnScreenJoystick::PointerDrag(int pointerId, vec2 position) {
    if (!enabled_ || !dragging_ || pointerId != pointer_) return;
    MoveKnob(position);
}

void OnScreenJoystick::PointerUp(int pointerId) {
    if (!dragging_ || pointerId != pointer_) return;
    dragging_ = false;
    pointer_ = -2;
    axes_ = vec2(0.f);
}

void OnScreenJoystick::SetAxes(vec2 axes) {
    if (!std::isfinite(axes.x) || !std::isfinite(axes.y)) {
        Log::Warning("OnScreenJoystick ", name_, ": refused non-finite axes");
        return;
    }
    // Ends a running drag, so further moves of the finger still down do not overwrite these
    // values. OnDrag is not raised.
    dragging_ = false;
    pointer_ = -2;
    float len = glm::length(axes);
    axes_ = len > 1.f ? axes / len : axes;
}

void OnScreenJoystick::MoveKnob(vec2 position) {
    float radius = 0.5f * std::min(rectSize_.x, rectSize_.y);
    // In a 200x100 rectangle the radius is 50: a pointer 30 right of the centre gives x = 0.6, one
    // 80 right gives 1.6 and is scaled back to 1.
    vec2 offset = (position - (rectMin_ + 0.5f * rectSize_)) / radius;
    float len = glm::length(offset);
    vec2 next = len > 1.f ? offset / len : offset;
    // Stored before the event so that listeners read the new axes.
    axes_ = next;
    if (OnDrag.HasListeners()) OnDrag.Raise();
}

} // namespace eng
