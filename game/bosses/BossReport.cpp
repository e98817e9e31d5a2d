/*
 * Passes boss events on to the achievement singleton, if one exists.
 */
#include "game/bosses/BossReport.h"

#include "game/core/AchievementManager.h"

void ReportProgress(AchievementType type) {
    if (AchievementManager::Instance) AchievementManager::Instance->AddProgress(type, 1);
}
