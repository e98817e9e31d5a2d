#pragma once
#include "game/player/legacy/LegacyFartIndicator.h"
#include "game/player/legacy/MovementSombrero.h"

// The fart-recharge mark of the hat chapter.
class FartControllerSombrero final : public LegacyFartIndicator<MovementSombrero> {};
