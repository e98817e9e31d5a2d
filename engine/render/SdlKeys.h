#pragma once
#include <string>

namespace eng {

// The window's keyboard in the Input module's key names ("Space", "LeftShift", "A", "F11"...).
class SdlKeys {
public:
    // The name for an SDL keycode; "" for a key the game has no name for.
    [[nodiscard]] static std::string Name(int sdlKeycode);
};

} // namespace eng
