/*
 * Runs the daily reward row: Refresh derives the state of the slots from DailyRewardData and hands
 * each one a callback that leads back to OnClickClaim. A valid press saves the claim, pays the
 * reward and refreshes again. OnUpdate watches the cooldown, with hasRefreshedAfterCooldown
 * keeping it from rebuilding the row each frame.
 */
#include "game/menus/DailyRewardPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/LinkedSave.h"
#include "game/core/TweenController.h"
#include "game/menus/DailyRewardData.h"
#include "game/menus/DailyRewardElement.h"

void DailyRewardPanel::OnStart() {
    if (eng::Button* close = CloseButton.Get()) {
        eng::Ref<DailyRewardPanel> self = Self<DailyRewardPanel>();
        close->onClick.AddListener([self] {
            if (!self) return;
            if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(self->Object(), false, 0.3f, 0.f);
        });
    }
}

void DailyRewardPanel::OnEnable() { Refresh(); }

void DailyRewardPanel::OnUpdate() {
    // A panel left open unlocks the next slot by itself, once, the moment the cooldown runs out.
    if (DailyRewardData::GetRemainingTime() <= 0.0) {
        if (!hasRefreshedAfterCooldown) {
            hasRefreshedAfterCooldown = true;
            Refresh();
        }
    } else {
        // While time is left the flag is re-armed, so that the next end of a cooldown triggers a
        // refresh again.
        hasRefreshedAfterCooldown = false;
    }
}

void DailyRewardPanel::OnDestroy() {
    if (eng::Button* close = CloseButton.Get()) close->onClick.RemoveAllListeners();
}

void DailyRewardPanel::Refresh() {
    const int n = int(dailyRewardElements.size());
    // Without slots the remainders below would divide by zero; the notice icon is still updated.
    if (n > 0) {
        const int day = DailyRewardData::CurrentDay();
        const bool can = DailyRewardData::CanClaim();
        // This is the slot the next claim will take, while today stays on the slot just claimed
        // during the cooldown. With 7 slots and 9 claims, pos is 2 and today is 1 while waiting,
        // then 2 once the claim is due.
        const int pos = day % n;
        const int today = DailyRewardData::GetEffectiveDay() % n;
        // After the last slot is claimed pos wraps to 0, and "i < pos" alone would show the row as
        // untouched. With 7 slots and a count of 7 the whole row stays ticked through the
        // cooldown, then starts clear.
        const bool cycleComplete = !can && day >= 1 && pos == 0;
        eng::Ref<DailyRewardPanel> self = Self<DailyRewardPanel>();
        for (int i = 0; i < n; ++i) {
            DailyRewardElement* slot = dailyRewardElements[size_t(i)].Get();
            if (!slot) continue;
            if (i >= int(rewardConfigs.size())) {
                eng::Log::Warning("Daily reward: no reward configured for slot ", i);
                continue;
            }
            const bool claimed = i < pos || cycleComplete;
            // At most one slot is passed as unlocked, and only while a claim is due. The callback
            // holds a reference rather than this, so a press after the panel is gone does nothing.
            slot->Setup(i, can && i == today, claimed, GetReward(i), [self](int index) {
                if (DailyRewardPanel* p = self.Get()) p->OnClickClaim(index);
            });
        }
    }
    CheckNoticeIcon();
}

DailyRewardDataConfig DailyRewardPanel::GetReward(int index) const {
    const int count = int(rewardConfigs.size());
    if (index < 0 || index >= count) {
        eng::Log::Warning("Daily reward: no reward configured for slot ", index);
        return {};
    }
    const int n = int(dailyRewardElements.size());
    const DailyRewardDataConfig& own = rewardConfigs[size_t(index)];
    // The effective day keeps the first cycle's character in view through the cooldown after its
    // last slot: with 7 slots and a count of 7 it is 6, and 6 / 7 is still cycle 0.
    if (n > 0 && DailyRewardData::GetEffectiveDay() / n >= 1 && own.rewardType == DailyRewardType::Character) {
        if (count < 2) {
            eng::Log::Warning("Daily reward: no second-cycle rewards configured");
            return own;
        }
        // Even slots take the last record and odd slots the one before it: with 9 records, slot 6
        // pays record 8 and slot 3 pays record 7.
        return rewardConfigs[size_t(index % 2 == 0 ? count - 1 : count - 2)];
    }
    return own;
}

void DailyRewardPanel::OnClickClaim(int dayIndex) {
    const int n = int(dailyRewardElements.size());
    // The state is checked again at the press, since the row may have been painted earlier. The
    // slot must be the one the count points to, so a second press after a claim is turned away.
    if (n == 0 || !DailyRewardData::CanClaim() || dayIndex != DailyRewardData::CurrentDay() % n) return;
    // The claim, what it gives and its achievement reach disk in one save: a kill can neither pay
    // twice nor lose the day.
    const DailyRewardDataConfig reward = GetReward(dayIndex);
    LinkedSave::Run([&] {
        DailyRewardData::SaveClaim();
        GiveReward(reward);
    });
    Refresh();
}

void DailyRewardPanel::GiveReward(const DailyRewardDataConfig& data) {
    if (data.rewardType == DailyRewardType::Coin) AddCoin(data.coinAmount);
    else UnlockCharacter(data.characterID);
}

void DailyRewardPanel::AddCoin(int amount) {
    if (CoinController* wallet = CoinController::Instance.Get()) wallet->AddCoin(amount);
    else eng::Log::Warning("Daily reward: no coin wallet for ", amount, " coins");
}

void DailyRewardPanel::UnlockCharacter(const std::string& characterID) {
    auto& prefs = eng::Preferences::Shared();
    const std::string key = "Unlocked_" + characterID;
    // A character that is already unlocked ends here, so its achievement progress is counted once.
    if (prefs.HasKey(key)) return;
    if (AchievementManager* store = AchievementManager::Instance.Get()) {
        if (characterID == "Badboy") store->AddProgress(AchievementType::UnlockAllSkin, 1);
        else if (characterID == "Motorized wheelchair") store->AddProgress(AchievementType::UnlockAllWheelchair, 1);
    }
    prefs.SetInt(key, 1);
}

void DailyRewardPanel::CheckNoticeIcon() {
    // The icon follows the cooldown only when this is called, which Refresh does on each pass,
    // including the one OnUpdate makes when the time is up.
    if (eng::GameObject* badge = NoticeIcon.Get()) badge->SetActive(DailyRewardData::CanClaim());
}

void DailyRewardPanel::Register(eng::TypeRegistry& registry) {
    registry.Add<DailyRewardPanel>("DailyRewardPanel")
        .Field("dailyRewardElements", &DailyRewardPanel::dailyRewardElements)
        .Field("rewardConfigs", &DailyRewardPanel::rewardConfigs)
        .Field("CloseButton", &DailyRewardPanel::CloseButton)
        .Field("NoticeIcon", &DailyRewardPanel::NoticeIcon)
        .Field("hasRefreshedAfterCooldown", &DailyRewardPanel::hasRefreshedAfterCooldown)
        .Method("Refresh", &DailyRewardPanel::Refresh)
        .Method("OnClickClaim", &DailyRewardPanel::OnClickClaim)
        .Method("CheckNoticeIcon", &DailyRewardPanel::CheckNoticeIcon);
}
