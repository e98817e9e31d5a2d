#pragma once
#include "game/player/legacy/LegacyHatButton.h"
#include "game/player/legacy/MovementSombrero.h"

namespace eng {
class TypeRegistry;
}

// The hat-throw button of the hat chapter.
class SombreroHector final : public LegacyHatButton<MovementSombrero> {
public:
    static void Register(eng::TypeRegistry& registry);
};
