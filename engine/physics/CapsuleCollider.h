#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;   // m
    float height = 2.f;    // m, end to end, caps included
    int direction = 1;     // axis: 0 x, 1 y, 2 z
    [[nodiscard]] ColliderShape Shape() const override;
};

} // namespace eng
