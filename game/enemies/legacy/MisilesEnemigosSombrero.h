#pragma once
#include "game/enemies/legacy/LegacyHeroMissile.h"

namespace eng {
class TypeRegistry;
}

// The bazooka missile of the hat chapter.
class MisilesEnemigosSombrero final : public LegacyHeroMissile {
public:
    static void Register(eng::TypeRegistry& registry);

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementSombrero; }
};
