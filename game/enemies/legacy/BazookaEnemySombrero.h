#pragma once
#include "game/enemies/legacy/LegacyBazookaGrunt.h"

// The bazooka grunt of the hat chapter.
class BazookaEnemySombrero final : public LegacyBazookaGrunt {
};
