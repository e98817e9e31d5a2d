#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The settings' quality choice. The renderer has a single quality; the level is kept for it to read.
class GraphicsController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static int qualityLevel;

    void SetQuality(int qualityIndex);
};
