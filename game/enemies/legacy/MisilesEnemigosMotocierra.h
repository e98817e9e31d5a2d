#pragma once
#include "game/enemies/legacy/LegacyHeroMissile.h"

// The bazooka missile of the chainsaw chapter.
class MisilesEnemigosMotocierra final : public LegacyHeroMissile {
protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementMotocierra; }
};
