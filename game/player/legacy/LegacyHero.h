#pragma once
#include "engine/core/Handle.h"

class LegacyMovement;

// Which of the older chapter controllers an older enemy or missile hurts.
enum class LegacyHero { Movement, MovementSombrero, MovementMotocierra };

// That chapter's controller on the object, or empty.
[[nodiscard]] eng::Ref<LegacyMovement> FindLegacyHero(const eng::GameObject& object, LegacyHero hero);
[[nodiscard]] const char* LegacyHeroName(LegacyHero hero);
