/*
 * Measures and places the active child rectangles along one main axis. Both jobs first collect the
 * children into the same scratch list, so each call overwrites the previous result. Placement
 * settles all sizes before any position, because alignment needs the total length, then moves a
 * cursor along the main axis.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// 0 start, 0.5 middle, 1 end along x (left to right) and y (top to bottom).
vec2 AlignmentFraction(Alignment a) {
    // Reads the value as a cell of a 3 by 3 grid, row by row: 5 is column 2, row 1, giving (1,
    // 0.5).
    int i = static_cast<int>(a);
    return {float(i % 3) * 0.5f, float(i / 3) * 0.5f};
}
} // namespace

void LayoutGroup::LaidOutChildren() const {
    children_.clear();
    for (Transform* child : transform().Children()) {
        GameObject& o = child->gameObject();
        if (!o.ActiveSelf()) continue;
        if (RectTransform* r = RectTransform::Of(o)) children_.push_back(r);
    }
}

vec2 LayoutGroup::PreferredSize() const {
    LaidOutChildren();
    const auto& children = children_;
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    vec2 size(0.f);
    for (RectTransform* c : children) {
        vec2 s = c->Size();
        size[main] += s[main];
        size[cross] = std::max(size[cross], s[cross]);
    }
    // The empty check matters: size() is unsigned, so 0 - 1 would wrap to a huge count.
    if (!children.empty()) size[main] += spacing * float(children.size() - 1);
    size.x += padding.x + padding.y;
    size.y += padding.z + padding.w;
    return size;
}

void LayoutGroup::Rebuild() {
    RectTransform* self = RectTransform::Of(gameObject());
    if (!self) return;
    LaidOutChildren();
    const auto& children = children_;
    if (children.empty()) return;
    UiRect rect = self->Rect();
    // Inner area measured from the top-left corner, x right and y down.
    vec2 inner(rect.size.x - padding.x - padding.y, rect.size.y - padding.z - padding.w);
    int main = vertical_ ? 1 : 0, cross = 1 - main;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    float mainSpace = inner[main] - spacing * float(children.size() - 1);

    std::vector<vec2>& sizes = sizes_;
    sizes.clear();
    float total = 0.f;
    for (RectTransform* c : children) {
        vec2 s = c->Size();
        // Equal shares of what the gaps leave: an inner width of 320 with spacing 10 and three
        // children gives 100 each.
        if (controlMain) s[main] = std::max(0.f, mainSpace / float(children.size()));
        if (controlCross) s[cross] = std::max(0.f, inner[cross]);
        sizes.push_back(s);
        total += s[main];
    }
    total += spacing * float(children.size() - 1);

    vec2 align = AlignmentFraction(childAlignment);
    // Spare space of 100 when centred starts the row at 50. Children that overflow make this
    // negative, so centred content spills over both ends.
    float cursor = (inner[main] - total) * align[main];
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        vec2 s = sizes[i];
        vec2 offset(0.f);   // of the child's top-left corner from the inner area's top-left corner
        offset[main] = cursor;
        offset[cross] = (inner[cross] - s[cross]) * align[cross];
        cursor += s[main] + spacing;
        // With both anchors on the parent's top-left corner, sizeDelta is the full size and the
        // position is measured from that corner.
        c->anchorMin = c->anchorMax = vec2(0.f, 1.f);
        c->sizeDelta = s;
        // The position is that of the pivot, and y is negated because the parent's y points up:
        // top padding 10, height 40 and pivot 0.5 give -30.
        c->anchoredPosition = vec2(padding.x + offset.x + c->pivot.x * s.x,
                                   -(padding.z + offset.y + (1.f - c->pivot.y) * s.y));
    }
}

} // namespace eng
