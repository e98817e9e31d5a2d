#pragma once
#include "game/missions/legacy/LegacyVehicleSweep.h"

// The patrol car of the hat chapter.
class DestroySombreroByCar final : public LegacyVehicleSweep {
public:
    static constexpr float kRadius = 4.f;   // m
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] float Radius() const override { return kRadius; }
};
