/*
 * Converts one daily reward record to and from JSON, handing fields to their own codecs with a
 * shared context that takes the error reports. Reading is strict about unknown keys but lets known
 * ones be absent, while writing puts out the full set.
 */
#include "game/menus/DailyRewardDataConfig.h"

bool eng::FieldCodec<DailyRewardDataConfig>::Read(const Json& j, DailyRewardDataConfig& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        eng::ExpectedError(ctx, "a daily reward record", j);
        return false;
    }
    DailyRewardDataConfig read;
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // The codec call stands before "&& ok" so that it still runs after an earlier failure and
        // later bad fields get reported too. A key that is absent leaves the default.
        if (key == "rewardType") ok = FieldCodec<DailyRewardType>::Read(*it, read.rewardType, ctx) && ok;
        else if (key == "coinAmount") ok = FieldCodec<int>::Read(*it, read.coinAmount, ctx) && ok;
        else if (key == "characterID") ok = FieldCodec<std::string>::Read(*it, read.characterID, ctx) && ok;
        else if (key == "icon") ok = FieldCodec<std::string>::Read(*it, read.icon, ctx) && ok;
        else if (key == "claimedIcon") ok = FieldCodec<std::string>::Read(*it, read.claimedIcon, ctx) && ok;
        else {
            ctx.Error("unknown daily reward field \"" + key + "\"");
            ok = false;
        }
    }
    // The result is handed over only when the whole record was good; after a failure the caller's
    // value is as it was.
    if (ok) out = std::move(read);
    return ok;
}

eng::Json eng::FieldCodec<DailyRewardDataConfig>::Write(const DailyRewardDataConfig& v, const FieldWriteContext& ctx) {
    return Json{{"rewardType", FieldCodec<DailyRewardType>::Write(v.rewardType, ctx)},
                {"coinAmount", v.coinAmount},
                {"characterID", v.characterID},
                {"icon", v.icon},
                {"claimedIcon", v.claimedIcon}};
}
