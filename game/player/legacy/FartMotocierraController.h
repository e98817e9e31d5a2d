#pragma once
#include "game/player/legacy/LegacyFartIndicator.h"
#include "game/player/legacy/MovementMotocierra.h"

// The fart-recharge mark of the chainsaw chapter.
class FartMotocierraController final : public LegacyFartIndicator<MovementMotocierra> {};
