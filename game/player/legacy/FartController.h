#pragma once
#include "game/player/legacy/LegacyFartIndicator.h"
#include "game/player/legacy/Movement.h"

namespace eng {
class TypeRegistry;
}

// The fart-recharge mark of the base chapter.
class FartController final : public LegacyFartIndicator<Movement> {
public:
    static void Register(eng::TypeRegistry& registry);
};
