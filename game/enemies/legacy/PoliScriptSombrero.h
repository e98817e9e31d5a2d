#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

// The police grunt of the hat chapter.
class PoliScriptSombrero final : public LegacyKickGrunt {
public:

protected:
    [[nodiscard]] const char* HeroType() const override { return "MovementSombrero"; }
};
