#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// Asks for 60 frames per second when its scene starts.
class FPSController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void OnStart() override;
};
