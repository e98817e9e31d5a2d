/*
 * Reads numbers out of parsed JSON strictly: a value of the wrong kind or out of range gives an
 * empty optional rather than a wrapped number. The narrow readers build on the wide ones, Int on
 * Int64 and Float on Double, and Floats applies Float to a list of fixed length. Kind supplies the
 * wording for a value's type.
 */
#include "engine/core/JsonValue.h"

#include <cmath>
#include <limits>
#include <utility>

namespace eng {

const char* JsonValue::Kind(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "a list";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::null: return "null";
    default: return "an unexpected value";
    }
}

std::optional<int64_t> JsonValue::Int64(const Json& value) {
    // Tested first because is_number_integer is also true for unsigned values. One above the int64
    // maximum gives nullopt, as does 3.0, which is held as a float.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (std::in_range<int64_t>(v)) return int64_t(v);
    } else if (value.is_number_integer()) {
        return value.get<int64_t>();
    }
    return std::nullopt;
}

std::optional<int32_t> JsonValue::Int(const Json& value) {
    const std::optional<int64_t> wide = Int64(value);
    if (wide && std::in_range<int32_t>(*wide)) return int32_t(*wide);
    return std::nullopt;
}

std::optional<double> JsonValue::Double(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    const double v = value.get<double>();
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<float> JsonValue::Float(const Json& value) {
    const std::optional<double> v = Double(value);
    if (!v) return std::nullopt;
    // Shortest float text may land a hair above the largest float as a double; it still rounds to it.
    constexpr double kLargest = double(std::numeric_limits<float>::max());
    // 3.4028235e38 is just above the largest float but within this slack, so it becomes that
    // float; 3.5e38 is refused.
    constexpr double kSlack = kLargest * (1.0 + std::numeric_limits<float>::epsilon() / 4);   // half an ulp
    if (std::fabs(*v) > kSlack) return std::nullopt;
    if (std::fabs(*v) > kLargest) return *v > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    return float(*v);
}

// On false, out may be partly written: [1, 2, "x"] with n = 3 fills out[0] and out[1] first.
bool JsonValue::Floats(const Json& value, float* out, size_t n) {
    if (!value.is_array() || value.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        std::optional<float> v = Float(value[i]);
        if (!v) return false;
        out[i] = *v;
    }
    return true;
}

} // namespace eng
