#pragma once
#include "game/enemies/legacy/LegacyHeroMissile.h"

namespace eng {
class TypeRegistry;
}

// The bazooka missile of the base chapter; a thrown hat does not stop it.
class MisilesEnemigos final : public LegacyHeroMissile {
public:
    static void Register(eng::TypeRegistry& registry);

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::Movement; }
    [[nodiscard]] bool HatStopsIt() const override { return false; }
};
