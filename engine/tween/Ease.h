#pragma once

namespace eng {

// The shape of a tween over its duration. Back eases overshoot past their ends; the others do not.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
};

// The eased fraction for a linear fraction t in 0..1 (0 gives 0, 1 gives 1).
[[nodiscard]] float EaseValue(Ease ease, float t);

} // namespace eng
