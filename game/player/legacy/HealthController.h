#pragma once
#include "game/player/legacy/LegacyHealthText.h"
#include "game/player/legacy/Movement.h"

namespace eng {
class TypeRegistry;
}

// Health text and regeneration of the base chapter.
class HealthController final : public LegacyHealthText<Movement> {
public:
    static void Register(eng::TypeRegistry& registry);
};
