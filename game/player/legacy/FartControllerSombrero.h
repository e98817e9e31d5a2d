#pragma once
#include "game/player/legacy/LegacyFartIndicator.h"
#include "game/player/legacy/MovementSombrero.h"

namespace eng {
class TypeRegistry;
}

// The fart-recharge mark of the hat chapter.
class FartControllerSombrero final : public LegacyFartIndicator<MovementSombrero> {
public:
    static void Register(eng::TypeRegistry& registry);
};
