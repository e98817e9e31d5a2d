#pragma once
#include "game/enemies/legacy/LegacyBazookaGrunt.h"

namespace eng {
class TypeRegistry;
}

// The bazooka grunt of the hat chapter.
class BazookaEnemySombrero final : public LegacyBazookaGrunt {
public:
    static void Register(eng::TypeRegistry& registry);
};
