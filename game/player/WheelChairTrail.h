#pragma once
#include "engine/core/Component.h"

// Pushes the wheelchair's trail back to the depth the racing levels' camera needs.
class WheelChairTrail final : public eng::Component {
public:
    float RacingPosZ = 0.f;   // m, local depth in the racing levels

private:
    void OnStart() override;
};
