#pragma once
#include "game/player/legacy/LegacyHatButton.h"
#include "game/player/legacy/MovementSombrero.h"

// The hat-throw button of the hat chapter.
class SombreroHector final : public LegacyHatButton<MovementSombrero> {};
