#pragma once
#include "game/enemies/legacy/LegacyHeroMissile.h"

// The second bazooka missile of the chainsaw chapter.
class MisilesEnemigoMotocierra final : public LegacyHeroMissile {
protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementMotocierra; }
};
