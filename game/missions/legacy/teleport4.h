#pragma once
#include "game/missions/legacy/LegacyTeleport.h"

// A pad of the base chapter's streets.
class teleport4 final : public LegacyTeleport {
public:
    static constexpr eng::vec3 kDestination{-389.67f, 9.56f, 449.9f};
    static void Register(eng::TypeRegistry& registry);

private:
    [[nodiscard]] eng::vec3 Destination() const override { return kDestination; }
};
