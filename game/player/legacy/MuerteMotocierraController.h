#pragma once
#include "game/player/legacy/LegacyDeathScreen.h"
#include "game/player/legacy/MovementMotocierra.h"

// The death screen of the chainsaw chapter.
class MuerteMotocierraController final : public LegacyDeathScreen<MovementMotocierra> {};
