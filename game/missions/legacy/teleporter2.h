#pragma once
#include "game/missions/legacy/LegacyTeleport.h"

// A pad of the base chapter's streets.
class teleporter2 final : public LegacyTeleport {
public:
    static constexpr eng::vec3 kDestination{-70.17f, 5.34f, 351.21f};
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] eng::vec3 Destination() const override { return kDestination; }
};
