#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace eng {

// A touch joystick addressed by name ("JoyLeft"). It owns a screen rectangle (pixels, origin bottom-left);
// a pointer that goes down inside it drags the knob, and the axes are the knob's offset from the
// rectangle's centre over half its shorter side, clamped to the unit circle.
class OnScreenJoystick {
public:
    explicit OnScreenJoystick(std::string name) : name_(std::move(name)) {}
    OnScreenJoystick(const OnScreenJoystick&) = delete;
    OnScreenJoystick& operator=(const OnScreenJoystick&) = delete;

    [[nodiscard]] const std::string& Name() const { return name_; }

    // axes, -1..1; zero while disabled
    [[nodiscard]] float Horizontal() const { return enabled_ ? axes_.x : 0.f; }
    [[nodiscard]] float Vertical() const { return enabled_ ? axes_.y : 0.f; }
    [[nodiscard]] vec2 Axes() const { return enabled_ ? axes_ : vec2(0.f); }

    // Disabling drops the drag and zeroes the axes.
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Raised whenever a drag moves the knob (pointer down included).
    Event<> OnDrag;

    // area
    void SetRect(vec2 min, vec2 size);     // pixels; a non-positive size is refused
    [[nodiscard]] vec2 RectMin() const { return rectMin_; }
    [[nodiscard]] vec2 RectSize() const { return rectSize_; }
    [[nodiscard]] bool Contains(vec2 screenPoint) const;

    // pointers: a touch finger id, or -1 for the mouse. Only one pointer drags at a time.
    bool PointerDown(int pointerId, vec2 position);   // true when this joystick took the pointer
    void PointerDrag(int pointerId, vec2 position);
    void PointerUp(int pointerId);
    [[nodiscard]] bool IsDragging() const { return dragging_; }
    [[nodiscard]] int DraggingPointer() const { return dragging_ ? pointer_ : -2; }

    // Direct values (scripted input, tests): held until changed, released or a drag takes over.
    void SetAxes(vec2 axes);

private:
    void MoveKnob(vec2 position);

    std::string name_;
    bool enabled_ = true;
    vec2 rectMin_{0.f, 0.f};
    vec2 rectSize_{0.f, 0.f};   // empty until placed: no pointer lands on it
    vec2 axes_{0.f, 0.f};
    bool dragging_ = false;
    int pointer_ = -2;
};

} // namespace eng
