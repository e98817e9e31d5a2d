/*
 * Converts the progress records to and from the JSON tree of the save file. FromJson is strict
 * about shape but lenient about range: one record with a missing or wrongly typed field rejects
 * the whole list, while an integer out of range becomes 0 and its record is kept. Repairs are
 * counted over all records, so one read logs at most eleven warnings.
 */
#include "game/core/AchievementSaveData.h"

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"

#include <limits>

namespace {
constexpr int kLoggedRepairs = 10;   // then one line with the count
}

// An ordered_json keeps keys in the order they are assigned, so the order of these lines is the
// field order in the file.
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
                                                                 std::string_view source, std::string& error) {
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
    out.achievements.reserve(list->size());
    int repairs = 0;
    // A stored number outside what the game can hold reads as its default; the record itself is kept.
    auto number = [&](const nlohmann::ordered_json& field, const char* name, size_t index, int low) {
        // The lower bound depends on the field: a currentStage of -5 reads as 0, while a
        // currentProgress of -5 is kept.
        const std::optional<int> v = eng::JsonValue::Int(field);
        if (v && *v >= low) return *v;
        if (++repairs <= kLoggedRepairs)
            eng::Log::Warning(source, ": achievement record ", index, ": \"", name, "\" is outside its range; it reads as 0");
        return 0;
    };
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& r = (*list)[i];
        // Gives end() for a record that is not an object, so it is refused below as one with
        // missing fields.
        auto field = [&](const char* name) { return r.is_object() ? r.find(name) : r.end(); };
        auto id = field("id"), stage = field("currentStage"), progress = field("currentProgress"),
             claimed = field("isClaimed");
        // Only JSON integers pass here; 3.0 and "3" both reject the file.
        if (id == r.end() || !id->is_string() || stage == r.end() || !stage->is_number_integer() ||
            progress == r.end() || !progress->is_number_integer() || claimed == r.end() || !claimed->is_boolean()) {
            error = "record " + std::to_string(i) +
                    " is not {\"id\": text, \"currentStage\": int, \"currentProgress\": int, \"isClaimed\": bool}";
            return std::nullopt;
        }
        out.achievements.push_back({id->get<std::string>(), number(*stage, "currentStage", i, 0),
                                    number(*progress, "currentProgress", i, std::numeric_limits<int>::min()),
                                    claimed->get<bool>()});
    }
    // With 13 repairs, ten were logged one by one and this line reports the other 3.
    if (repairs > kLoggedRepairs) eng::Log::Warning(source, ": ", repairs - kLoggedRepairs, " more numbers out of range");
    return out;
}
