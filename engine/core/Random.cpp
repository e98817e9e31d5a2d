/*
 * Draws every number from one process-wide 64-bit Mersenne Twister, so a run repeats when it
 * starts from the same seed and makes the same draws in the same order. Integers come from a
 * remainder and floats from the top 53 bits of a draw. Points are found by rejection, so the
 * number of draws one costs varies.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace eng {
namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(0x5eedULL);
    return engine;
}
// Uniform in [0, 1) from 53 random bits, the same on every platform (std distributions are not).
double Unit() { return double(Engine()() >> 11) * (1.0 / 9007199254740992.0); }
} // namespace

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracting in 64 bits keeps the widest range intact: INT_MIN to INT_MAX gives 4294967295,
    // which an int could not hold.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    return int(int64_t(minInclusive) + int64_t(Engine()() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    double u = double(Engine()() >> 11) * (1.0 / 9007199254740991.0); // [0, 1]
    return float(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::Value() { return Range(0.f, 1.f); }

vec3 Random::InsideUnitSphere() {
    for (;;) {
        vec3 p(float(Unit() * 2 - 1), float(Unit() * 2 - 1), float(Unit() * 2 - 1));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

vec2 Random::InsideUnitCircle() {
    for (;;) {
        vec2 p(float(Unit() * 2 - 1), float(Unit() * 2 - 1));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

vec3 Random::OnUnitSphere() {
    for (;;) {
        vec3 p = InsideUnitSphere();
        float l = glm::length(p);
        if (l > 1e-4f) return p / l;
    }
}

} // namespace eng
