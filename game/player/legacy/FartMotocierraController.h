#pragma once
#include "game/player/legacy/LegacyFartIndicator.h"
#include "game/player/legacy/MovementMotocierra.h"

namespace eng {
class TypeRegistry;
}

// The fart-recharge mark of the chainsaw chapter.
class FartMotocierraController final : public LegacyFartIndicator<MovementMotocierra> {
public:
    static void Register(eng::TypeRegistry& registry);
};
