#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

// The one random source of the game, seedable so that headless runs repeat exactly.
class Random {
public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);     // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                                     // 0..1 inclusive
    static vec3 InsideUnitSphere();
    static vec2 InsideUnitCircle();
    static vec3 OnUnitSphere();
};

} // namespace eng
