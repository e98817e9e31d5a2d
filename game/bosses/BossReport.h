#pragma once
// What the bosses tell the achievement store.
#include "game/core/AchievementType.h"

// One step of the achievement, when the store is there.
void ReportProgress(AchievementType type);
