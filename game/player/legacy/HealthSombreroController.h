#pragma once
#include "game/player/legacy/LegacyHealthText.h"
#include "game/player/legacy/MovementSombrero.h"

// Health text and regeneration of the hat chapter.
class HealthSombreroController final : public LegacyHealthText<MovementSombrero> {};
