#pragma once
#include "game/player/legacy/LegacyFartIndicator.h"
#include "game/player/legacy/Movement.h"

// The fart-recharge mark of the base chapter.
class FartController final : public LegacyFartIndicator<Movement> {};
