#pragma once

// One step of an achievement: the running total needed to claim it and the coins it pays.
struct AchievementStage {
    int requiredValue = 0;
    int rewardGold = 0;
};
