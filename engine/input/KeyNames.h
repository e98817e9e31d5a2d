#pragma once
#include <string_view>

namespace eng {

// The key names of the Input module (see Input.h): what a keyboard can produce and a script may press.
class KeyNames {
public:
    [[nodiscard]] static bool IsKnown(std::string_view name);
};

} // namespace eng
