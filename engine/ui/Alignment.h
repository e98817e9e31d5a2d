#pragma once

namespace eng {

// Where text sits in its rectangle, and where a layout group puts its children.
enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

} // namespace eng
