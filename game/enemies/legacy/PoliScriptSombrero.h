#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

namespace eng {
class TypeRegistry;
}

// The police grunt of the hat chapter.
class PoliScriptSombrero final : public LegacyKickGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementSombrero; }
};
