#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

class WheelChairShopItem;

// One list of the shop (wheelchairs, or character skins): re-read, sorted and refreshed each time its
// tab body is shown. Every refresh tells the live avatars to rebuild from the profile.
class WheelChairSelectPanel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Event<> OnChangeWheelChair;

    // scene data
    bool IsSkinPanel = false;
    std::vector<eng::Ref<WheelChairShopItem>> wheelChairShopItemList;

    void InitItems();
    void SortItemsByUnlock();   // owned first, then cheapest first
    void RefreshAll();

    // clicks
    void OnItemClicked(eng::Ref<WheelChairShopItem> item);
    void HandleBuy(WheelChairShopItem& item);
    void HandleWatchAds(WheelChairShopItem& item);

    // "Watch_ad_to_unlock_" + the name trimmed and without its spaces
    [[nodiscard]] static std::string UnlockAdEventName(const std::string& itemName);

private:
    void OnEnable() override;
    void MakeCurrent(const WheelChairShopItem& item);
};
