#pragma once
#include "game/player/legacy/LegacyHatButton.h"
#include "game/player/legacy/MovementMotocierra.h"

namespace eng {
class TypeRegistry;
}

// The hat-throw button of the chainsaw chapter.
class SombreroMotocierra final : public LegacyHatButton<MovementMotocierra> {
public:
    static void Register(eng::TypeRegistry& registry);
};
