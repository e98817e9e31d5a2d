#pragma once
#include "engine/core/Component.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng

// A fuel can: two more units on the player's chainsaw gauge.
class TankGasolinController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kFuel = 2.f;

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool claimed = false;
};
