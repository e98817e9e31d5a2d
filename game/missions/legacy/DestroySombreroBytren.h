#pragma once
#include "game/missions/legacy/LegacyVehicleSweep.h"

// The train of the hat chapter.
class DestroySombreroBytren final : public LegacyVehicleSweep {
public:
    static constexpr float kRadius = 5.f;   // m
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] float Radius() const override { return kRadius; }
};
