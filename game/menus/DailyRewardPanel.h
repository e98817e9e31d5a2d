#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/menus/DailyRewardDataConfig.h"

class DailyRewardElement;
namespace eng {
class TypeRegistry;
class Button;
}

// The daily-reward panel of the main menu: one slot a day, 24 hours apart on the wall clock, cycling
// through the slots; characters are offered only in the first cycle.
class DailyRewardPanel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::vector<eng::Ref<DailyRewardElement>> dailyRewardElements;
    std::vector<DailyRewardDataConfig> rewardConfigs;   // one per slot, then the two second-cycle stand-ins
    eng::Ref<eng::Button> CloseButton;
    eng::ObjectRef NoticeIcon;
    bool hasRefreshedAfterCooldown = false;

    void Refresh();
    [[nodiscard]] DailyRewardDataConfig GetReward(int index) const;
    void OnClickClaim(int dayIndex);
    void GiveReward(const DailyRewardDataConfig& data);
    void AddCoin(int amount);
    void UnlockCharacter(const std::string& characterID);
    void CheckNoticeIcon();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
};
