#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class TypeRegistry;
}

// Applies one of a list of screen sizes (width, height in pixels), keeping the full-screen flag.
class ResolutionController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    std::vector<eng::vec2> filteredResolutions;   // scene data; nothing in the game fills it

    void SetResolution(int resolutionIndex);
};
