#pragma once
#include "game/enemies/legacy/LegacyHeroMissile.h"

namespace eng {
class TypeRegistry;
}

// The second bazooka missile of the chainsaw chapter.
class MisilesEnemigoMotocierra final : public LegacyHeroMissile {
public:
    static void Register(eng::TypeRegistry& registry);

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementMotocierra; }
};
