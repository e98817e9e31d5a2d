#pragma once
#include "game/player/legacy/LegacyDeathScreen.h"
#include "game/player/legacy/Movement.h"

namespace eng {
class TypeRegistry;
}

// The death screen of the base chapter.
class MuerteController final : public LegacyDeathScreen<Movement> {
public:
    static void Register(eng::TypeRegistry& registry);
};
