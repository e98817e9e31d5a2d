#pragma once
// Reading one value of a parsed file into C++ without an undefined conversion, and naming a value in
// messages by its kind. A message never prints the value itself: it may be huge, deep or private.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

using Json = nlohmann::ordered_json;

class JsonValue {
public:
    // "an object", "a list", "a string", "a whole number", "a number", "true or false", "null"
    [[nodiscard]] static const char* Kind(const Json& value);

    // Whole numbers inside the type's range; nullopt for anything else (fractions, other kinds, too big).
    [[nodiscard]] static std::optional<int32_t> Int(const Json& value);
    [[nodiscard]] static std::optional<int64_t> Int64(const Json& value);
    // Any number whose value a float can hold (a double beyond the float range is refused).
    [[nodiscard]] static std::optional<float> Float(const Json& value);
    [[nodiscard]] static std::optional<double> Double(const Json& value);
    // A list of exactly n such floats into out; false (out partly written) otherwise.
    static bool Floats(const Json& value, float* out, size_t n);
};

} // namespace eng
