#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;   // m, scaled by the largest axis of the transform
    [[nodiscard]] ColliderShape Shape() const override;
};

} // namespace eng
