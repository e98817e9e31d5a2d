#pragma once
#include <utility>
#include <vector>

#include "engine/core/Math.h"

// A designer's colour ramp description, baked into a texture by tools; the game never reads it.
struct RampAsset {
    std::vector<std::pair<float, eng::Color>> gradient;   // (position 0..1, colour)
    int size = 16;                                         // texels
    bool up = false;
    bool overwriteExisting = true;
};
