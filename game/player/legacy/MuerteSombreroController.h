#pragma once
#include "game/player/legacy/LegacyDeathScreen.h"
#include "game/player/legacy/MovementSombrero.h"

namespace eng {
class TypeRegistry;
}

// The death screen of the hat chapter.
class MuerteSombreroController final : public LegacyDeathScreen<MovementSombrero> {
public:
    static void Register(eng::TypeRegistry& registry);
};
