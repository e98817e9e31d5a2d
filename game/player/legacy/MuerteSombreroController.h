#pragma once
#include "game/player/legacy/LegacyDeathScreen.h"
#include "game/player/legacy/MovementSombrero.h"

// The death screen of the hat chapter.
class MuerteSombreroController final : public LegacyDeathScreen<MovementSombrero> {};
