#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Alignment.h"

namespace eng {

class RectTransform;

// Places the active child rectangles of its object in a row or a column, in sibling order, with
// padding and spacing. Children keep their own sizes unless the group controls that axis. Layout runs
// once per frame before pointer input, or at once through LayoutRebuilder.
class LayoutGroup : public Component {
public:
    // scene data
    vec4 padding{0.f};                        // canvas units: left, right, top, bottom
    float spacing = 0.f;                      // canvas units between children
    Alignment childAlignment = Alignment::UpperLeft;
    bool childControlWidth = false;           // children take the group's inner width (column: all; row: shared)
    bool childControlHeight = false;

    void Rebuild();
    // Width and height that hold every child with padding and spacing.
    [[nodiscard]] vec2 PreferredSize() const;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void LaidOutChildren() const;   // into children_

    bool vertical_;
    // kept between rebuilds so that the frame's layout allocates nothing
    mutable std::vector<RectTransform*> children_;
    std::vector<vec2> sizes_;
};

} // namespace eng
