#pragma once
#include "game/player/legacy/LegacyHealthText.h"
#include "game/player/legacy/MovementSombrero.h"

namespace eng {
class TypeRegistry;
}

// Health text and regeneration of the hat chapter.
class HealthSombreroController final : public LegacyHealthText<MovementSombrero> {
public:
    static void Register(eng::TypeRegistry& registry);
};
