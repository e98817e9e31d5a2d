#pragma once
#include "engine/core/Component.h"

// The settings' quality choice. The renderer has a single quality; the level is kept for it to read.
class GraphicsController final : public eng::Component {
public:
    static int qualityLevel;

    void SetQuality(int qualityIndex);
};
