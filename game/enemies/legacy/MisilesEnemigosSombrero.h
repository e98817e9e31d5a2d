#pragma once
#include "game/enemies/legacy/LegacyHeroMissile.h"

// The bazooka missile of the hat chapter.
class MisilesEnemigosSombrero final : public LegacyHeroMissile {
protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementSombrero; }
};
