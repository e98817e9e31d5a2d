#pragma once
#include "game/player/legacy/LegacyHatButton.h"
#include "game/player/legacy/MovementMotocierra.h"

// The hat-throw button of the chainsaw chapter.
class SombreroMotocierra final : public LegacyHatButton<MovementMotocierra> {};
