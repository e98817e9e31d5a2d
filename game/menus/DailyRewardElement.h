#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/menus/DailyRewardDataConfig.h"

namespace eng {
class TypeRegistry;
class Button;
class Image;
class Text;
}

// One slot of the daily-reward row.
class DailyRewardElement final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Button> ClaimButton;
    eng::Ref<eng::Image> RewardIcon;
    eng::ObjectRef ClaimedCheckMark;
    eng::Ref<eng::Text> RewardTxt;
    eng::ObjectRef SelectingImage;   // highlight of the slot that can be claimed now
    eng::Color ClaimedColor = eng::Color::White();
    eng::Color UnclaimedColor = eng::Color::White();

    int dayIndex = 0;
    std::function<void(int)> onClaim;

    void Setup(int index, bool isUnlocked, bool isClaimed, const DailyRewardDataConfig& data, std::function<void(int)> onClick);
};
