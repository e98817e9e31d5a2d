#pragma once
#include "engine/core/Component.h"

// Asks for 60 frames per second when its scene starts.
class FPSController final : public eng::Component {
private:
    void OnStart() override;
};
