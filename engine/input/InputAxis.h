#pragma once
#include <string>

namespace eng {

// One named axis as the app hands it over (from project settings). Several entries may share a name;
// the one with the largest magnitude wins, as with a key axis and a mouse axis both called "Horizontal".
struct InputAxis {
    std::string name;                 // "Horizontal"
    std::string positive, negative;   // key names ("D", "A", "RightArrow")
    std::string altPositive, altNegative;
    float gravity = 3.f;              // units/s back toward 0 when no key is held
    float sensitivity = 3.f;          // keys: units/s toward the target; mouse: value per pixel
    float dead = 0.001f;              // |value| below this reads 0
    bool snap = true;                 // jump to 0 when the direction reverses
    bool invert = false;
    std::string source = "keys";      // "keys", "mouseX", "mouseY" or "wheel"
};

} // namespace eng
