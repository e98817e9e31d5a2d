#pragma once
#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    vec3 size{1};   // m, edge lengths
    [[nodiscard]] ColliderShape Shape() const override;
};

} // namespace eng
