/*
 * Maps a linear fraction to an eased one with a closed formula for each shape. The Out shapes
 * mirror their In partners about the centre, and the InOut shapes pass through 0.5 at the halfway
 * point.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;            // the usual overshoot: about 10%
constexpr float kBackInOut = kBack * 1.525f;
} // namespace

float EaseValue(Ease ease, float t) {
    // Clamping first makes the ends exact and keeps fractions outside 0..1 from extrapolating.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
        float u = 1.f - t;
        return 1.f - u * u * u;
    }
    case Ease::InOutCubic: {
        if (t < 0.5f) return 4.f * t * t * t;
        float u = 1.f - t;
        return 1.f - 4.f * u * u * u;
    }
    case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.f - std::cos(t * kPi));
    // The bracket is negative early on, which gives the pull back: at t = 0.5 the result is 0.25 *
    // (1.35079 - 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((kBack + 1.f) * t - kBack);
    case Ease::OutBack: {
        float u = t - 1.f;
        return 1.f + u * u * ((kBack + 1.f) * u + kBack);
    }
    case Ease::InOutBack: {
        if (t < 0.5f) {
            float u = 2.f * t;
            return 0.5f * u * u * ((kBackInOut + 1.f) * u - kBackInOut);
        }
        float u = 2.f * t - 2.f;
        return 0.5f * (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f);
    }
    }
    return t;
}

} // namespace eng
