/*
 * Runs one shop list, wheelchairs or skins: it prepares, sorts and redraws the entries on opening,
 * then handles their clicks. OnItemClicked sends an owned entry to MakeCurrent, an advert entry to
 * HandleWatchAds and the rest to HandleBuy. The two unlocking paths change ownership, selection
 * and progress inside LinkedSave::Run and redraw afterwards through RefreshAll. The profile holds
 * the current selection, and the list reads it back on each refresh without keeping a copy.
 */
#include "game/menus/WheelChairSelectPanel.h"

#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Preferences.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/LinkedSave.h"
#include "game/menus/WheelChairShopItem.h"
#include "game/services/TolvoBridge.h"

// Static, so both lists share it and listeners need no reference to a particular panel.
eng::Event<> WheelChairSelectPanel::OnChangeWheelChair;

// The order counts: entries are initialised before the sort reads their ownership, and drawn once
// their places are settled.
void WheelChairSelectPanel::OnEnable() {
    InitItems();
    SortItemsByUnlock();
    RefreshAll();
}

void WheelChairSelectPanel::InitItems() {
    eng::Ref<WheelChairSelectPanel> self = Self<WheelChairSelectPanel>();
    for (auto& ref : wheelChairShopItemList)
        if (WheelChairShopItem* item = ref.Get()) item->Init(self);
}

void WheelChairSelectPanel::SortItemsByUnlock() {
    // Stable, so equal prices keep the designer's order from one opening to the next.
    std::stable_sort(wheelChairShopItemList.begin(), wheelChairShopItemList.end(),
                     [](const eng::Ref<WheelChairShopItem>& a, const eng::Ref<WheelChairShopItem>& b) {
                         const WheelChairShopItem* x = a.Get();
                         const WheelChairShopItem* y = b.Get();
                         // Two gone entries compare as equal, which keeps the ordering consistent
                         // as std::stable_sort requires.
                         if (!x || !y) return x && !y;   // gone entries sink to the end
                         // Ownership outranks price: an owned entry at 900 comes before locked
                         // ones at 300 and 500.
                         if (x->IsUnlocked != y->IsUnlocked) return x->IsUnlocked;
                         return x->Price < y->Price;
                     });
    // The display follows the list: items take the sibling slots the list held, in sorted order.
    int first = INT_MAX;
    // Finds the lowest slot held by a live entry. Entries at slots 4, 2 and 3 give 2 and are then
    // placed at 2, 3 and 4, so siblings ahead of the list stay ahead. With no live entry the value
    // stays INT_MAX, but the loop below then assigns nothing.
    for (auto& ref : wheelChairShopItemList)
        if (ref) first = std::min(first, ref->transform().SiblingIndex());
    int slot = first;
    for (auto& ref : wheelChairShopItemList)
        if (ref) ref->transform().SetSiblingIndex(slot++);
}

void WheelChairSelectPanel::RefreshAll() {
    // Raised on every refresh, including a plain opening, so listeners must not take it as proof
    // that the selection changed.
    if (OnChangeWheelChair.HasListeners()) OnChangeWheelChair.Raise();
    std::string current;
    if (GameController* profile = GameController::Instance.Get())
        current = IsSkinPanel ? profile->GetCurrentCharacterName() : profile->GetCurrentWheelChairName();
    else eng::Log::Warning("Shop: no profile to tell the current ", IsSkinPanel ? "skin" : "wheelchair");
    // The empty check keeps an entry with a blank name from being marked as current when no
    // profile supplied one.
    for (auto& ref : wheelChairShopItemList)
        if (WheelChairShopItem* item = ref.Get()) item->RefreshUI(!current.empty() && item->WheelChairName == current);
}

void WheelChairSelectPanel::OnItemClicked(eng::Ref<WheelChairShopItem> ref) {
    WheelChairShopItem* item = ref.Get();
    if (!item) return;
    if (item->IsUnlocked) {
        MakeCurrent(*item);
        RefreshAll();
    } else if (item->WatchAdsToUnlock) {
        HandleWatchAds(*item);
    } else {
        HandleBuy(*item);
    }
}

void WheelChairSelectPanel::MakeCurrent(const WheelChairShopItem& item) {
    GameController* profile = GameController::Instance.Get();
    if (!profile) {
        eng::Log::Warning("Shop: no profile to select ", item.WheelChairName);
        return;
    }
    // Decided by the entry's own flag, not by the panel's IsSkinPanel.
    if (item.IsCharacterSkin) profile->SetCurrentCharacterName(item.WheelChairName);
    else profile->SetCurrentWheelChairName(item.WheelChairName);
}

void WheelChairSelectPanel::HandleBuy(WheelChairShopItem& item) {
    if (item.IsUnlocked) return;   // owned already: never charged twice
    if (item.Price < 0) {
        eng::Log::Warning("Shop: ", item.WheelChairName, " has a negative price (", item.Price, "); not sold");
        return;
    }
    CoinController* wallet = CoinController::Instance.Get();
    if (!wallet) {
        eng::Log::Warning("Shop: no coin wallet to buy ", item.WheelChairName);
        return;
    }
    // Too few coins ends the purchase silently: 499 against a price of 500 stops here, while
    // exactly 500 goes on.
    if (wallet->currentCoin < item.Price) return;
    // Payment, ownership, its achievement and the selection are one save: never paid without the item.
    LinkedSave::Run([&] {
        // This return leaves only the lambda. A refused payment skips the unlock and the
        // selection, and the ownership test after the save then skips the redraw.
        if (!wallet->SpendCoin(item.Price)) return;
        item.Unlock();
        MakeCurrent(item);
    });
    if (item.IsUnlocked) RefreshAll();
}

void WheelChairSelectPanel::HandleWatchAds(WheelChairShopItem& item) {
    game::TolvoBridge* services = game::TolvoBridge::instance.Get();
    if (!services) {
        eng::Log::Warning("Shop: no services facade for the advert of ", item.WheelChairName);
        return;
    }
    services->LogEvent(UnlockAdEventName(item.WheelChairName));
    // Handles are captured in place of references because the advert finishes later, when the
    // entry or the list may be gone.
    eng::Ref<WheelChairShopItem> itemRef = item.Self<WheelChairShopItem>();
    eng::Ref<WheelChairSelectPanel> self = Self<WheelChairSelectPanel>();
    services->ShowRewardedWaterfall(game::AdAction::Bound(item, [itemRef, self] {
                                        WheelChairShopItem* watched = itemRef.Get();
                                        WheelChairSelectPanel* list = self.Get();
                                        if (!watched || !list) return;
                                        LinkedSave::Run([&] {
                                            watched->AddWatchAdsProgress(1);
                                            // An entry may need several adverts, so it is selected
                                            // only once this step has actually unlocked it.
                                            if (watched->IsUnlocked) list->MakeCurrent(*watched);
                                            if (AchievementManager* store = AchievementManager::Instance.Get())
                                                store->AddProgress(AchievementType::WatchAdTimes, 1);
                                        });
                                        // Redraws after the save, also when only the advert count
                                        // moved.
                                        list->RefreshAll();
                                    }),
                                    game::AdAction{});
}

// Trims whitespace at both ends, then removes the inner spaces: "  Iron Wheel\t" becomes
// "IronWheel" and yields "Watch_ad_to_unlock_IronWheel". A blank name leaves just the prefix.
std::string WheelChairSelectPanel::UnlockAdEventName(const std::string& itemName) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed,
    // whatever the locale.
    const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto begin = itemName.begin();
    auto end = itemName.end();
    while (begin != end && isSpace(static_cast<unsigned char>(*begin))) ++begin;
    while (end != begin && isSpace(static_cast<unsigned char>(*(end - 1)))) --end;
    std::string name(begin, end);
    // Only the space character is removed here; a tab inside the name stays.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return "Watch_ad_to_unlock_" + name;
}

void WheelChairSelectPanel::Register(eng::TypeRegistry& registry) {
    registry.Add<WheelChairSelectPanel>("WheelChairSelectPanel")
        .Field("IsSkinPanel", &WheelChairSelectPanel::IsSkinPanel)
        .Field("wheelChairShopItemList", &WheelChairSelectPanel::wheelChairShopItemList)
        .Method("InitItems", &WheelChairSelectPanel::InitItems)
        .Method("SortItemsByUnlock", &WheelChairSelectPanel::SortItemsByUnlock)
        .Method("RefreshAll", &WheelChairSelectPanel::RefreshAll);
}
