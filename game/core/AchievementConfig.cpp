/*
 * Turns designer JSON into achievement configs and stops at the first fault with a reason.
 * FromJson checks one record from the id down to its stages, while the codec's Read serves scene
 * data: a string is looked up as an asset and copied, and any other value goes through FromJson,
 * whose reason is passed on to the read context.
 */
#include "game/core/AchievementConfig.h"

#include "engine/core/Assets.h"
#include "engine/core/JsonValue.h"

bool AchievementConfig::FromJson(const std::string& id, const eng::Json& value, AchievementConfig& out,
                                 std::string& error) {
    if (id.empty()) {
        error = "an achievement needs an id";
        return false;
    }
    if (!value.is_object()) {
        error = std::string("expected an object, got ") + eng::JsonValue::Kind(value);
        return false;
    }
    // The record is built in a local and moved out at the very end, so a failed read leaves out as
    // it was.
    AchievementConfig c;
    c.id = id;
    if (auto d = value.find("description"); d != value.end()) {
        if (!d->is_string()) {
            error = "\"description\" must be a string";
            return false;
        }
        c.description = d->get<std::string>();
    }
    auto t = value.find("type");
    if (t == value.end()) {
        error = "\"type\" is missing";
        return false;
    }
    eng::FieldReadContext ctx;
    std::vector<std::string> errors;
    ctx.errors = &errors;
    // The type may come as a number, so the range is checked after the read: 24 passes, 25 and -1
    // do not. Messages from the codec stay in the local list, and the caller gets the one fixed
    // text.
    if (!eng::FieldCodec<AchievementType>::Read(*t, c.type, ctx) || int(c.type) < 0 ||
        int(c.type) >= kAchievementTypeCount) {
        error = "unknown achievement type";
        return false;
    }
    auto s = value.find("stages");
    if (s == value.end() || !s->is_array() || s->empty()) {
        error = "\"stages\" must be a non-empty list";
        return false;
    }
    for (const auto& stage : *s) {
        // A stage that is not an object yields end() for both fields and so fails like a stage
        // with missing keys.
        auto r = stage.is_object() ? stage.find("requiredValue") : stage.end();
        auto g = stage.is_object() ? stage.find("rewardGold") : stage.end();
        const std::optional<int> required = r == stage.end() ? std::nullopt : eng::JsonValue::Int(*r);
        const std::optional<int> gold = g == stage.end() ? std::nullopt : eng::JsonValue::Int(*g);
        if (!required || !gold) {
            error = "a stage needs whole numbers \"requiredValue\" and \"rewardGold\" in the int range";
            return false;
        }
        c.stages.push_back({*required, *gold});
    }
    out = std::move(c);
    return true;
}

bool eng::FieldCodec<AchievementConfig>::Read(const Json& j, AchievementConfig& out, FieldReadContext& ctx) {
    if (j.is_string()) {
        auto asset = Assets::Find<AchievementConfig>(j.get<std::string>());
        if (!asset) {
            ctx.Error("no achievement named \"" + j.get<std::string>() + "\"");
            return false;
        }
        out = *asset;
        return true;
    }
    std::string error;
    // An inline record must carry its own id; a missing or non-text one becomes empty, which
    // FromJson refuses.
    std::string id = j.is_object() && j.contains("id") && j["id"].is_string() ? j["id"].get<std::string>() : "";
    if (!AchievementConfig::FromJson(id, j, out, error)) {
        ctx.Error(error);
        return false;
    }
    return true;
}
