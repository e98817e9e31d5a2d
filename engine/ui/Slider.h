#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

void RegisterUiTypes();

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max, shown by a fill rectangle and a handle; pressing or dragging it sets
// the value from the pointer while interactable.
class Slider final : public Selectable, public PointerDownHandler, public DragHandler {
public:
    // scene data
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    UiEvent<float> onValueChanged;
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;

    // Always inside min..max (rounded for whole numbers), whatever the range became since it was set.
    [[nodiscard]] float Value() const { return Clamp(value_); }
    void SetValue(float v);                  // clamped (and rounded for whole numbers); notifies on change
    void SetValueWithoutNotify(float v);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

private:
    friend void RegisterUiTypes();
    void LoadValue(float v) { value_ = v; }   // scene data: the range may come later in the file
    void OnCreate() override;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(vec2 screenPoint);
    [[nodiscard]] float Clamp(float v) const;

    float value_ = 0.f;
};

} // namespace eng
