#pragma once
#include <string>

#include "engine/core/Handle.h"

namespace eng {
class Graphic;
}

// How the older HUD shows its pieces and prints its numbers.
class LegacyDisplay {
public:
    // Shows (enables, and activates its object) or hides (disables) a HUD graphic; nothing when empty.
    static void Show(const eng::Ref<eng::Graphic>& graphic, bool shown);

    // A number as the older texts print it: 100, 99.5, 0.25.
    static std::string Number(float value);
};
