#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

// Drags its content inside a viewport, with inertia after release and an edge that is either free,
// elastic or hard. The content is a child of the viewport (or of this object when there is none).
// Runs on unscaled time, so lists scroll in paused menus.
class ScrollRect final : public Component, public DragHandler {
public:
    // scene data
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;              // empty: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;                  // s to spring back past an edge
    bool inertia = true;
    float decelerationRate = 0.135f;          // fraction of the velocity kept after one second
    UiEvent<vec2> onValueChanged;             // the normalized position, when the content moved

    // motion
    [[nodiscard]] vec2 Velocity() const { return velocity_; }   // content units/s
    void SetVelocity(vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = vec2(0.f); }
    [[nodiscard]] bool IsDragging() const { return dragging_; }

    // 0 shows the left/bottom end of the content, 1 the right/top end
    [[nodiscard]] vec2 NormalizedPosition() const;
    void SetNormalizedPosition(vec2 position);
    [[nodiscard]] float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    [[nodiscard]] RectTransform* ViewRect() const;
    // Viewport rectangle and content bounds, both in the viewport's local space.
    bool Bounds(UiRect& view, UiRect& contentBounds) const;
    [[nodiscard]] vec2 CalculateOffset(vec2 delta) const;
    void SetContentAnchoredPosition(vec2 position);
    void NotifyIfMoved();

    vec2 velocity_{0.f};
    bool dragging_ = false;
    vec2 pointerStartLocal_{0.f};
    vec2 contentStartPosition_{0.f};
    vec2 previousPosition_{0.f};
    bool hasPrevious_ = false;
};

} // namespace eng
