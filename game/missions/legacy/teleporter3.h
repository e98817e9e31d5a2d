#pragma once
#include "game/missions/legacy/LegacyTeleport.h"

// A pad of the base chapter's streets.
class teleporter3 final : public LegacyTeleport {
public:
    static constexpr eng::vec3 kDestination{-38.28f, 6.74f, 54.82f};
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] eng::vec3 Destination() const override { return kDestination; }
};
