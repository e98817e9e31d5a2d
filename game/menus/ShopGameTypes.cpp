/*
 * Registers the shop's four component types with the global type registry in a single call, tying
 * each type, field and method to a string name. Nothing is created or run here; the entries only
 * describe how scene data and calls by name reach the members. A string has to stay as it is when
 * its member is renamed, or those users lose the link.
 */
#include "game/menus/ShopGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ShopPanelUI.h"
#include "game/menus/ShopToggle.h"
#include "game/menus/WheelChairSelectPanel.h"
#include "game/menus/WheelChairShopItem.h"

namespace game {

void RegisterShopGameTypes() {
    auto& r = eng::TypeRegistry::Global();

    // Three images, each with an on sprite and an off sprite. SetStatus picks between the two by
    // name, so a swapped pair here would show a tab's selected face while it is closed. The
    // OnClicked event is not listed, because ShopPanelUI subscribes to it in code.
    r.Add<ShopToggle>("ShopToggle")
        .Field("ToggleName", &ShopToggle::ToggleName)
        .Field("ToggleButtonImage", &ShopToggle::ToggleButtonImage)
        .Field("ToggleIcon", &ShopToggle::ToggleIcon)
        .Field("ToggleNameOnSprite", &ShopToggle::ToggleNameOnSprite)
        .Field("ToggleButtonImageOnSprite", &ShopToggle::ToggleButtonImageOnSprite)
        .Field("ToggleIconOnSprite", &ShopToggle::ToggleIconOnSprite)
        .Field("ToggleNameOffSprite", &ShopToggle::ToggleNameOffSprite)
        .Field("ToggleButtonImageOffSprite", &ShopToggle::ToggleButtonImageOffSprite)
        .Field("ToggleIconOffSprite", &ShopToggle::ToggleIconOffSprite)
        .Method("SetStatus", &ShopToggle::SetStatus);

    // The coin wallet calls SelectTokenShop by this name when the popup is already open.
    r.Add<ShopPanelUI>("ShopPanelUI")
        .Field("tokenToggle", &ShopPanelUI::tokenToggle)
        .Field("wheelChairToggle", &ShopPanelUI::wheelChairToggle)
        .Field("skinToggle", &ShopPanelUI::skinToggle)
        .Field("TokenPacksPanel", &ShopPanelUI::TokenPacksPanel)
        .Field("WheelChairPanel", &ShopPanelUI::WheelChairPanel)
        .Field("SkinPanel", &ShopPanelUI::SkinPanel)
        .Field("CloseButton", &ShopPanelUI::CloseButton)
        .Field("watchAdButton", &ShopPanelUI::watchAdButton)
        .Method("SelectTokenShop", &ShopPanelUI::SelectTokenShop);

    // One class serves both the wheelchair list and the skin list: IsSkinPanel decides which
    // current name RefreshAll compares the entries with. The three methods are the ones OnEnable
    // runs, in the same order.
    r.Add<WheelChairSelectPanel>("WheelChairSelectPanel")
        .Field("IsSkinPanel", &WheelChairSelectPanel::IsSkinPanel)
        .Field("wheelChairShopItemList", &WheelChairSelectPanel::wheelChairShopItemList)
        .Method("InitItems", &WheelChairSelectPanel::InitItems)
        .Method("SortItemsByUnlock", &WheelChairSelectPanel::SortItemsByUnlock)
        .Method("RefreshAll", &WheelChairSelectPanel::RefreshAll);

    // These values drive the list's decisions: WheelChairName marks the current entry, Price
    // orders and charges, WatchAdsToUnlock chooses between advert and purchase, and
    // IsCharacterSkin tells MakeCurrent which selection to change. IsUnlocked is runtime state and
    // is not registered.
    r.Add<WheelChairShopItem>("WheelChairShopItem")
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

} // namespace game
