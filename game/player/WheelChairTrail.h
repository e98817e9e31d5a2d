#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// Pushes the wheelchair's trail back to the depth the racing levels' camera needs.
class WheelChairTrail final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    float RacingPosZ = 0.f;   // m, local depth in the racing levels

private:
    void OnStart() override;
};
