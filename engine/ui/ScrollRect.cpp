/*
 * Scrolls a content rectangle inside a view rectangle by writing the content's anchoredPosition.
 * The drag handlers place it from the pointer; OnLateUpdate then springs it back or lets it glide
 * while no drag runs, and measures a velocity while one does. All limits come from
 * CalculateOffset, which asks Bounds for both rectangles in the view's local space. OnLateUpdate
 * ends with NotifyIfMoved, which compares with the position it stored last time, so several moves
 * in one frame give one event.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/World.h"

namespace eng {

namespace {
// Resistance past an edge: the result grows with the pull but stays below viewSize, and keeps the
// sign of the pull. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.f) return 0.f;
    float sign = overStretching < 0.f ? -1.f : 1.f;
    return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize * sign;
}
} // namespace

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

// World corners can be passed on as screen points because the two are the same under a
// screen-space canvas. Under a world-space canvas the conversion answers false, and so does this.
bool ScrollRect::Bounds(UiRect& view, UiRect& contentBounds) const {
    RectTransform* v = ViewRect();
    RectTransform* c = content.Get();
    if (!v || !c) return false;
    view = v->Rect();
    // Starts inside out so that the first corner sets both ends. Taking all four corners gives an
    // upright box even for rotated content.
    vec2 lo(1e30f), hi(-1e30f);
    for (vec3 corner : c->WorldCorners()) {
        vec2 local;
        if (!v->ScreenPointToLocalPoint(vec2(corner), local)) return false;
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    contentBounds = UiRect{lo, hi - lo};
    return true;
}

// The correction that brings the content back to the view's edges once it has moved by delta; zero
// where nothing needs correcting. With a view of 0..100 and content at 0..300, a delta of 20
// leaves a gap of 20 at the low end, so the offset is -20.
vec2 ScrollRect::CalculateOffset(vec2 delta) const {
    vec2 offset(0.f);
    if (movementType == ScrollMovement::Unrestricted) return offset;
    UiRect view, bounds;
    if (!Bounds(view, bounds)) return offset;
    vec2 lo = bounds.min + delta, hi = bounds.Max() + delta;
    vec2 pivot = content->pivot;
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        // Content smaller than the view stays put at its pivot side.
        float excess = view.size[axis] - (hi[axis] - lo[axis]);
        // The box is widened to the view's size, so the edge tests below align it exactly. Content
        // of 40 in a view of 100 with pivot 0 gains 60 at the high end, which holds its low edge
        // at the view's low edge.
        if (excess > 0.f) {
            lo[axis] -= excess * pivot[axis];
            hi[axis] += excess * (1.f - pivot[axis]);
        }
        if (lo[axis] > view.min[axis]) offset[axis] = view.min[axis] - lo[axis];
        else if (hi[axis] < view.Max()[axis]) offset[axis] = view.Max()[axis] - hi[axis];
    }
    return offset;
}

// A locked axis keeps the position it has, whatever the caller worked out for it.
void ScrollRect::SetContentAnchoredPosition(vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    if (!horizontal) position.x = c->anchoredPosition.x;
    if (!vertical) position.y = c->anchoredPosition.y;
    c->anchoredPosition = position;
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    RectTransform* v = ViewRect();
    if (data.button != 0 || !content || !v || !IsActiveAndEnabled()) return;
    // Measured from the press, not from where the drag was recognised, so the first OnDrag also
    // covers the distance moved before that.
    if (!v->ScreenPointToLocalPoint(data.pressPosition, pointerStartLocal_)) return;
    velocity_ = vec2(0.f);
    contentStartPosition_ = content->anchoredPosition;
    dragging_ = true;
}

// The position is worked out from the start of the drag each time, not added up move by move, so
// pulling past an edge and back retraces the same path.
void ScrollRect::OnDrag(const PointerEventData& data) {
    RectTransform* v = ViewRect();
    vec2 local;
    if (!dragging_ || !content || !v || !v->ScreenPointToLocalPoint(data.position, local)) return;
    vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Bounds sees the content where it is now, so the delta is the step from there to the wanted
    // position.
    vec2 offset = CalculateOffset(position - content->anchoredPosition);
    position += offset;
    // The offset has just put the content on the edge; the elastic mode gives part of the pull
    // back. Pulled 100 too far in a view of 200, it rests about 43 past the edge.
    if (movementType == ScrollMovement::Elastic) {
        vec2 viewSize = v->Rect().size;
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
    // The velocity is left alone here: OnLateUpdate goes on from it as the glide after release.
    if (data.button == 0) dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = vec2(0.f);
}

void ScrollRect::OnLateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = world().time().unscaledDeltaTime;
    // No time has passed: nothing can move, and the velocity below would divide by zero.
    if (dt <= 0.f) return;
    vec2 offset = CalculateOffset(vec2(0.f));
    if (!dragging_ && (offset != vec2(0.f) || velocity_ != vec2(0.f))) {
        vec2 position = c->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == ScrollMovement::Elastic && offset[axis] != 0.f) {
                float speed = velocity_[axis];
                // Starts from the current velocity, so content released in motion runs into the
                // spring without a jolt.
                position[axis] = math::SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                if (std::abs(speed) < 1.f) speed = 0.f;
                velocity_[axis] = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of the frame rate: at a rate of 0.135,
                // two steps of 0.5 s each keep about 0.367, together 0.135.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                // Decay alone would not reach zero, so less than one unit per second counts as
                // standing still.
                if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.f;
            }
        }
        // Corrects the new position before it is written, so a hard edge is not overshot even for
        // one frame.
        if (movementType == ScrollMovement::Clamped) position += CalculateOffset(position - c->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    // Blends in the speed of this frame to even out jerky pointer moves: at 0.02 s the new value
    // weighs 0.2, from 0.1 s on it replaces the old one. Holding still before release lets the
    // velocity fade. It has to run before NotifyIfMoved overwrites previousPosition_.
    if (dragging_ && inertia && hasPrevious_) {
        vec2 newVelocity = (c->anchoredPosition - previousPosition_) / dt;
        velocity_ = glm::mix(velocity_, newVelocity, std::min(dt * 10.f, 1.f));
    }
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    RectTransform* c = content.Get();
    if (!c) return;
    bool moved = hasPrevious_ && c->anchoredPosition != previousPosition_;
    // Stored before the listeners run, so if one of them moves the content, that counts as a new
    // move next time. The first call only records, as there is nothing to compare with.
    previousPosition_ = c->anchoredPosition;
    hasPrevious_ = true;
    if (moved) onValueChanged.Invoke(NormalizedPosition());
}

// The share of the hidden length that lies before the view. A view of 0..100 over content at
// -50..250 hides 200, of which 50 lie below: 0.25. Content pulled past an edge gives values
// outside 0..1.
vec2 ScrollRect::NormalizedPosition() const {
    UiRect view, bounds;
    if (!Bounds(view, bounds)) return vec2(0.f);
    vec2 out(0.f);
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.size[axis] - view.size[axis];
        if (hidden <= 0.f) out[axis] = view.min[axis] > bounds.min[axis] ? 1.f : 0.f;
        else out[axis] = (view.min[axis] - bounds.min[axis]) / hidden;
    }
    return out;
}

// The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's low end 50 below the
// view's. It writes the position directly, so locked axes move too, and clears the velocity so
// that no glide carries the content away again.
void ScrollRect::SetNormalizedPosition(vec2 position) {
    UiRect view, bounds;
    RectTransform* c = content.Get();
    if (!c || !Bounds(view, bounds)) return;
    vec2 anchored = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.size[axis] - view.size[axis];
        float wantedMin = view.min[axis] - position[axis] * hidden;
        anchored[axis] += wantedMin - bounds.min[axis];
    }
    c->anchoredPosition = anchored;
    StopMovement();
}

// Setting one axis also stops the motion of the other, because SetNormalizedPosition clears the
// whole velocity.
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

} // namespace eng
