#pragma once
#include <string>

// The saved progress of one achievement.
struct AchievementData {
    std::string id;
    int currentStage = 0;      // index of the next stage to claim; the stage count once all are claimed
    int currentProgress = 0;   // running total, never reset by a claim
    bool isClaimed = false;    // the last stage is claimed
    bool operator==(const AchievementData&) const = default;
};
