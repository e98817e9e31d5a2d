#pragma once
#include "engine/core/Component.h"

namespace eng {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its rectangle to the preferred size of the layout group on the same object (a scrolling list
// whose content grows with its entries).
class ContentSizeFitter final : public Component {
public:
    // scene data
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Apply();
};

} // namespace eng
