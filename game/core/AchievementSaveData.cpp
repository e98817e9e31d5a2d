#include "game/core/AchievementSaveData.h"

nlohmann::ordered_json AchievementSaveData::ToJson() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& a : achievements) {
        nlohmann::ordered_json r;
        r["id"] = a.id;
        r["currentStage"] = a.currentStage;
        r["currentProgress"] = a.currentProgress;
        r["isClaimed"] = a.isClaimed;
        list.push_back(std::move(r));
    }
    nlohmann::ordered_json root;
    root["achievements"] = std::move(list);
    return root;
}

std::optional<AchievementSaveData> AchievementSaveData::FromJson(const nlohmann::ordered_json& value,
                                                                 std::string& error) {
    if (!value.is_object()) {
        error = "the root is not an object";
        return std::nullopt;
    }
    auto list = value.find("achievements");
    if (list == value.end() || !list->is_array()) {
        error = "\"achievements\" is missing or not a list";
        return std::nullopt;
    }
    AchievementSaveData out;
    for (const auto& r : *list) {
        auto field = [&](const char* name) { return r.is_object() ? r.find(name) : r.end(); };
        auto id = field("id"), stage = field("currentStage"), progress = field("currentProgress"),
             claimed = field("isClaimed");
        if (id == r.end() || !id->is_string() || stage == r.end() || !stage->is_number_integer() ||
            progress == r.end() || !progress->is_number_integer() || claimed == r.end() || !claimed->is_boolean()) {
            error = "malformed record " + r.dump();
            return std::nullopt;
        }
        out.achievements.push_back({id->get<std::string>(), stage->get<int>(), progress->get<int>(), claimed->get<bool>()});
    }
    return out;
}
