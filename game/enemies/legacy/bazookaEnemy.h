#pragma once
#include "game/enemies/legacy/LegacyBazookaGrunt.h"

// The bazooka grunt of the base chapter.
class bazookaEnemy final : public LegacyBazookaGrunt {
};
