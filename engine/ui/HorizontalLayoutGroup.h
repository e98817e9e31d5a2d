#pragma once
#include "engine/ui/LayoutGroup.h"

namespace eng {

// Children left to right.
class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace eng
