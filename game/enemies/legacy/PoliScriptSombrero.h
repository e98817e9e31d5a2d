#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

// The police grunt of the hat chapter.
class PoliScriptSombrero final : public LegacyKickGrunt {
public:

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementSombrero; }
};
