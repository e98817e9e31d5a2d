#pragma once
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/core/AchievementStage.h"
#include "game/core/AchievementType.h"

// Designer data of one achievement. Stages are thresholds on one running total, so their required
// values rise from stage to stage.
struct AchievementConfig {
    std::string id;
    std::string description;
    AchievementType type = AchievementType::UnlockAllWeapon;
    std::vector<AchievementStage> stages;

    // {"description": "...", "type": "DefeatEnemies" or 20, "stages": [{"requiredValue": 10, "rewardGold": 50}]}
    // The id comes from outside (the bundle key). False with a reason for a malformed record.
    static bool FromJson(const std::string& id, const eng::Json& value, AchievementConfig& out, std::string& error);
};

// A config in scene data: an asset name from content/config/achievements.json, or the record inline.
template <> struct eng::FieldCodec<AchievementConfig> {
    static constexpr const char* kKind = "achievement";
    static bool Read(const Json& j, AchievementConfig& out, FieldReadContext& ctx);
    static Json Write(const AchievementConfig& v, const FieldWriteContext&) { return Json(v.id); }
};
