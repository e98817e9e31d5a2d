#pragma once
#include <string>

#include "engine/core/TypeRegistry.h"
#include "game/menus/DailyRewardType.h"

// Designer data of one daily slot.
struct DailyRewardDataConfig {
    DailyRewardType rewardType = DailyRewardType::Coin;
    int coinAmount = 0;
    std::string characterID;   // a skin or wheelchair name
    std::string icon;          // sprite names
    std::string claimedIcon;
};

// {"rewardType": "Coin" or 0, "coinAmount": 100, "characterID": "", "icon": "...", "claimedIcon": "..."}
template <> struct eng::FieldCodec<DailyRewardDataConfig> {
    static constexpr const char* kKind = "dailyReward";
    static bool Read(const Json& j, DailyRewardDataConfig& out, FieldReadContext& ctx);
    static Json Write(const DailyRewardDataConfig& v, const FieldWriteContext& ctx);
};
