#pragma once
#include "game/player/legacy/LegacyHealthText.h"
#include "game/player/legacy/Movement.h"

// Health text and regeneration of the base chapter.
class HealthController final : public LegacyHealthText<Movement> {};
