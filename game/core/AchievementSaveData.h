#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/AchievementData.h"

// The root record of achievement.json: {"achievements": [{"id", "currentStage", "currentProgress",
// "isClaimed"}, ...]}, fields in that order.
struct AchievementSaveData {
    std::vector<AchievementData> achievements;

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    // nullopt (with a reason) unless the value is exactly that shape. A number outside its range (a
    // stage below 0, anything beyond int) reads as 0, logged under source.
    [[nodiscard]] static std::optional<AchievementSaveData> FromJson(const nlohmann::ordered_json& value,
                                                                     std::string_view source, std::string& error);
};
