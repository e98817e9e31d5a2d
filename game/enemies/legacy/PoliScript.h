#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

// The police grunt of the base chapter.
class PoliScript final : public LegacyKickGrunt {
public:

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::Movement; }
};
