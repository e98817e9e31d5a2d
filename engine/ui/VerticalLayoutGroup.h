#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children top to bottom.
class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace eng
