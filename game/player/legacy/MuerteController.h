#pragma once
#include "game/player/legacy/LegacyDeathScreen.h"
#include "game/player/legacy/Movement.h"

// The death screen of the base chapter.
class MuerteController final : public LegacyDeathScreen<Movement> {};
