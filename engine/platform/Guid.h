#pragma once
#include <string>
#include <string_view>

namespace eng {

// Random unique identifiers in the 36-character text form 8-4-4-4-12 (lower-case hex, version 4).
// Drawn from eng::Random so that a seeded headless run repeats them.
class Guid {
public:
    [[nodiscard]] static std::string NewGuid();
    [[nodiscard]] static bool IsGuidText(std::string_view text);
};

} // namespace eng
