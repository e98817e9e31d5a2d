/*
 * Loads one shop entry's ownership and advert count from the preference store, draws them, and
 * writes progress back. Init comes first: it stores the panel, loads, draws and wires the button,
 * whose clicks go straight to the panel. The loading has to precede RefreshUI, which picks what to
 * show from IsUnlocked. Unlock and AddWatchAdsProgress change the state and save it but leave the
 * locked or owned look as it was, so RefreshUI has to be called after them.
 */
#include "game/menus/WheelChairShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/LinkedSave.h"
#include "game/menus/WheelChairSelectPanel.h"

namespace {
// A part left unassigned in the scene is skipped, so an item may lack a price icon or an advert
// icon.
template <class T> void Show(const eng::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject().SetActive(shown);
}
} // namespace

void WheelChairShopItem::Init(eng::Ref<WheelChairSelectPanel> owner) {
    panel = owner;
    LoadData();
    RefreshUI(false);
    if (eng::Button* button = SelectButton.Get()) {
        // Init may run again on the same button. Without this clearing, each run would add a
        // listener and one click would reach the panel several times.
        button->onClick.RemoveAllListeners();
        eng::Ref<WheelChairShopItem> self = Self<WheelChairShopItem>();
        // The listener keeps references instead of raw pointers and resolves both at click time.
        // If the item or its panel no longer resolves, the click does nothing.
        button->onClick.AddListener([self] {
            WheelChairShopItem* item = self.Get();
            if (!item) return;
            if (WheelChairSelectPanel* list = item->panel.Get()) list->OnItemClicked(self);
        });
    }
}

void WheelChairShopItem::OnDestroy() {
    if (eng::Button* button = SelectButton.Get()) button->onClick.RemoveAllListeners();
}

void WheelChairShopItem::LoadData() {
    const auto& prefs = eng::Preferences::Shared();
    // Only a stored 1 means owned. A missing key reads as 0, so a new item starts locked.
    IsUnlocked = prefs.GetInt(UnlockKey(), 0) == 1;
    watchedCount = prefs.GetInt(AdsKey(), 0);
    // A negative count would lengthen the way to the unlock: from -2, an item that needs 5 adverts
    // would take 7.
    if (watchedCount < 0) {
        eng::Log::Warning("Shop: stored advert count ", watchedCount, " of ", WheelChairName, " is below 0; it reads as 0");
        watchedCount = 0;
    }
    if (eng::Text* t = PriceText.Get()) t->text = std::to_string(Price);
    UpdateWatchAdsText();
}

void WheelChairShopItem::RefreshUI(bool isSelected) {
    // The three groups exclude one another: advert parts, price parts or the status text.
    // Ownership wins over WatchAdsToUnlock.
    const bool lockedByAds = !IsUnlocked && WatchAdsToUnlock;
    const bool lockedByCoins = !IsUnlocked && !WatchAdsToUnlock;
    Show(WatchADSText, lockedByAds);
    Show(WatchADSIcon, lockedByAds);
    Show(PriceText, lockedByCoins);
    Show(PriceIcon, lockedByCoins);
    Show(StatusTxt, IsUnlocked);
    // A locked item ignores isSelected and keeps the button sprite it already has.
    if (!IsUnlocked) return;
    if (eng::Text* t = StatusTxt.Get()) t->text = isSelected ? "SELECTED" : "SELECT";
    if (eng::Image* i = SelectButtonImage.Get()) i->sprite = isSelected ? SelectedSprite : UnselectedSprite;
}

// Ownership is not tested here, and a second call would add another 1 to the achievement. Callers
// have to check IsUnlocked first, as AddWatchAdsProgress does.
void WheelChairShopItem::Unlock() {
    IsUnlocked = true;
    // Ownership and its achievement count reach disk together, or neither does.
    LinkedSave::Run([this] {
        auto& prefs = eng::Preferences::Shared();
        prefs.SetInt(UnlockKey(), 1);
        if (AchievementManager* store = AchievementManager::Instance.Get())
            store->AddProgress(IsCharacterSkin ? AchievementType::UnlockAllSkin : AchievementType::UnlockAllWheelchair, 1);
        prefs.Save();
    });
}

void WheelChairShopItem::AddWatchAdsProgress(int amount) {
    if (IsUnlocked) return;
    if (amount < 0) {
        eng::Log::Warning("Shop: refused a negative advert count (", amount, ") for ", WheelChairName);
        return;
    }
    // A watched advert is paid for: its count is saved at once (with the unlock it may complete).
    LinkedSave::Run([&] {
        watchedCount = eng::safe::Add(watchedCount, amount);
        auto& prefs = eng::Preferences::Shared();
        prefs.SetInt(AdsKey(), watchedCount);
        UpdateWatchAdsText();
        // The test is "at least" because one call can jump past the target: 4 of 5 plus an amount
        // of 2 gives 6 and still unlocks. With AdsNumberToUnlock at 0, even an amount of 0
        // unlocks.
        if (watchedCount >= AdsNumberToUnlock) Unlock();
        prefs.Save();
    });
}

void WheelChairShopItem::UpdateWatchAdsText() {
    if (eng::Text* t = WatchADSText.Get())
        t->text = "Watch AD\n" + std::to_string(watchedCount) + "/" + std::to_string(AdsNumberToUnlock);
}

void WheelChairShopItem::Register(eng::TypeRegistry& registry) {
    registry.Add<WheelChairShopItem>("WheelChairShopItem")
        .Field("WheelChairName", &WheelChairShopItem::WheelChairName)
        .Field("IsCharacterSkin", &WheelChairShopItem::IsCharacterSkin)
        .Field("WatchAdsToUnlock", &WheelChairShopItem::WatchAdsToUnlock)
        .Field("AdsNumberToUnlock", &WheelChairShopItem::AdsNumberToUnlock)
        .Field("Price", &WheelChairShopItem::Price)
        .Field("SelectButton", &WheelChairShopItem::SelectButton)
        .Field("SelectButtonImage", &WheelChairShopItem::SelectButtonImage)
        .Field("SelectedSprite", &WheelChairShopItem::SelectedSprite)
        .Field("UnselectedSprite", &WheelChairShopItem::UnselectedSprite)
        .Field("StatusTxt", &WheelChairShopItem::StatusTxt)
        .Field("WatchADSText", &WheelChairShopItem::WatchADSText)
        .Field("WatchADSIcon", &WheelChairShopItem::WatchADSIcon)
        .Field("PriceText", &WheelChairShopItem::PriceText)
        .Field("PriceIcon", &WheelChairShopItem::PriceIcon)
        .Method("LoadData", &WheelChairShopItem::LoadData)
        .Method("UpdateWatchAdsText", &WheelChairShopItem::UpdateWatchAdsText)
        .Method("AddWatchAdsProgress", &WheelChairShopItem::AddWatchAdsProgress);
}
