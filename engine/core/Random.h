#pragma once
#include <cstdint>
#include <utility>
#include <vector>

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
    // Fisher-Yates in place, drawing one Range per element from the front.
    template <class T> static void Shuffle(std::vector<T>& items);
};

template <class T> void Random::Shuffle(std::vector<T>& items) {
    const int n = int(items.size());
    for (int i = 0; i < n; ++i) std::swap(items[size_t(i)], items[size_t(Range(i, n))]);
}

} // namespace eng
