#pragma once
#include "game/enemies/legacy/LegacyBazookaGrunt.h"

namespace eng {
class TypeRegistry;
}

// The bazooka grunt of the base chapter.
class bazookaEnemy final : public LegacyBazookaGrunt {
public:
    static void Register(eng::TypeRegistry& registry);
};
