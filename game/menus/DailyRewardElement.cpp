/*
 * Paints one reward slot from the state it is given and passes a press on its button back to the
 * owner. It decides nothing about cooldowns or days: the owner calls Setup again whenever the
 * state changes, and each call replaces the look, the index and the callback.
 */
#include "game/menus/DailyRewardElement.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void DailyRewardElement::Setup(int index, bool isUnlocked, bool isClaimed, const DailyRewardDataConfig& data,
                               std::function<void(int)> onClick) {
    dayIndex = index;
    onClaim = std::move(onClick);
    const bool character = data.rewardType == DailyRewardType::Character;
    if (eng::Image* icon = RewardIcon.Get()) {
        // The sprite is set before SetNativeSize, which takes the size from it, and the scale then
        // corrects that size.
        icon->sprite = isClaimed ? data.claimedIcon : data.icon;
        icon->SetNativeSize();
        icon->transform().SetLocalScale(eng::vec3(character ? 0.76f : 1.f));   // portraits are drawn larger
    }
    if (eng::Text* text = RewardTxt.Get()) {
        text->color = isClaimed ? ClaimedColor : UnclaimedColor;
        text->text = character ? data.characterID : "+" + std::to_string(data.coinAmount);
        text->fontSize = character ? 40 : 45;
    }
    if (eng::GameObject* mark = ClaimedCheckMark.Get()) mark->SetActive(isClaimed);
    // A claimed slot is never claimable, even if it is passed in as unlocked.
    const bool claimable = !isClaimed && isUnlocked;
    if (eng::GameObject* highlight = SelectingImage.Get()) highlight->SetActive(claimable);
    if (eng::Button* button = ClaimButton.Get()) {
        button->interactable = claimable;
        // Setup runs again on each refresh, so the previous listener has to go first; otherwise
        // one press would claim several times.
        button->onClick.RemoveAllListeners();
        eng::Ref<DailyRewardElement> self = Self<DailyRewardElement>();
        // The index and callback are read from the component at the time of the press, and a slot
        // that is gone by then does nothing.
        button->onClick.AddListener([self] {
            if (DailyRewardElement* e = self.Get(); e && e->onClaim) e->onClaim(e->dayIndex);
        });
    }
}

void DailyRewardElement::Register(eng::TypeRegistry& registry) {
    registry.Add<DailyRewardElement>("DailyRewardElement")
        .Field("ClaimButton", &DailyRewardElement::ClaimButton)
        .Field("RewardIcon", &DailyRewardElement::RewardIcon)
        .Field("ClaimedCheckMark", &DailyRewardElement::ClaimedCheckMark)
        .Field("RewardTxt", &DailyRewardElement::RewardTxt)
        .Field("SelectingImage", &DailyRewardElement::SelectingImage)
        .Field("ClaimedColor", &DailyRewardElement::ClaimedColor)
        .Field("UnclaimedColor", &DailyRewardElement::UnclaimedColor)
        .Field("dayIndex", &DailyRewardElement::dayIndex);
}
