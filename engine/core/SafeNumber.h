#pragma once
// Number conversions and sums that cannot overflow. Stored and loaded values come from outside (saves,
// content), so a conversion that would be undefined for an extreme value clamps instead.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace eng::safe {

// a + b, held at the type's limits instead of wrapping.
template <class I> constexpr I Add(I a, I b) {
    static_assert(std::is_integral_v<I>);
    I sum{};
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

template <class I> constexpr I Sub(I a, I b) {
    static_assert(std::is_integral_v<I>);
    I difference{};
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

// A floating value as an integer type, rounded toward zero; out of range clamps, NaN gives fallback.
template <class I, class F> constexpr I ToInt(F value, I fallback = 0) {
    static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
    if (std::isnan(value)) return fallback;
    // The limits as floating values: max() may round up to 2^N, so compare with >= on that side.
    constexpr F low = F(std::numeric_limits<I>::min());
    constexpr F high = F(std::numeric_limits<I>::max());
    if (value <= low) return std::numeric_limits<I>::min();
    if (value >= high) return std::numeric_limits<I>::max();
    return I(value);
}

// A double as a float; beyond the float range clamps to the largest finite float of that sign.
constexpr float ToFloat(double value) {
    constexpr double high = double(std::numeric_limits<float>::max());
    if (value > high) return std::numeric_limits<float>::max();
    if (value < -high) return std::numeric_limits<float>::lowest();
    return float(value);   // NaN stays NaN
}

// An integer of a wider type narrowed to I when it fits.
template <class I, class W> constexpr bool Fits(W value) {
    static_assert(std::is_integral_v<I> && std::is_integral_v<W>);
    return std::in_range<I>(value);
}

} // namespace eng::safe
