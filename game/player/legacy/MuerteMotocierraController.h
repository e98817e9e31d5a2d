#pragma once
#include "game/player/legacy/LegacyDeathScreen.h"
#include "game/player/legacy/MovementMotocierra.h"

namespace eng {
class TypeRegistry;
}

// The death screen of the chainsaw chapter.
class MuerteMotocierraController final : public LegacyDeathScreen<MovementMotocierra> {
public:
    static void Register(eng::TypeRegistry& registry);
};
