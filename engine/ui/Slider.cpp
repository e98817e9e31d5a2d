/*
 * Turns a number into anchors for the fill and the handle, and a pointer position back into a
 * number. Every new value, typed or dragged, passes through Set, which clamps it, updates the
 * visuals and then notifies. Since anchors are fractions of the parent, the picture follows a
 * resized parent without another update.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Slider::OnCreate() { UpdateVisuals(); }

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, while minValue may be the larger one for a reversed
    // range.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}


void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    float clamped = Clamp(v);
    // Compares with the clamped value, not the stored one: with 5 stored and the maximum since
    // lowered to 3, setting 3 is no change. The visuals are updated anyway, as the range may have
    // moved.
    bool changed = clamped != Value();
    value_ = clamped;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.f;
    return math::InverseLerp(minValue, maxValue, Value());
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * math::Clamp01(t)); }

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = vec2(0.f);
        fill->anchorMax = vec2(1.f);
        // A reversed fill grows from the far end: at t = 0.3 it covers 0.7..1.
        if (reverse) fill->anchorMin[axis] = 1.f - t;
        else fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = vec2(0.f);
        handle->anchorMax = vec2(1.f);
        // Both anchors meet in one point on the sliding axis, so the handle keeps its own length
        // there and stretches across the other.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reverse ? 1.f - t : t;
    }
}

void Slider::SetFromPointer(vec2 screenPoint) {
    // The handle moves inside its parent (the handle area); without one the slider's own rectangle.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->ParentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->ParentRect();
    if (!area) area = RectTransform::Of(gameObject());
    vec2 local;
    if (!area || !area->ScreenPointToLocalPoint(screenPoint, local)) return;
    UiRect r = area->Rect();
    int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
    if (r.size[axis] <= 0.f) return;
    // The rectangle is local to the pivot: a 200 wide area with a centred pivot starts at -100, so
    // a local x of 50 gives 0.75, or 0.25 from right to left.
    float t = math::Clamp01((local[axis] - r.min[axis]) / r.size[axis]);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (IsInteractable() && data.button == 0) SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    // Checked at each move, so a slider that stops being interactable during a drag stops
    // following the pointer.
    if (IsInteractable() && data.button == 0) SetFromPointer(data.position);
}

} // namespace eng
