#pragma once
#include <string>

#include "engine/core/Component.h"

class WheelChairSelectPanel;
namespace eng {
class TypeRegistry;
class Button;
class Image;
class Text;
}

// One wheelchair or skin of a shop list: owned (select it), bought with coins, or unlocked after a
// number of watched adverts. Ownership and advert progress live in the preference store.
class WheelChairShopItem final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::string WheelChairName;   // resource name; suffix of its preference keys
    bool IsCharacterSkin = false;
    bool WatchAdsToUnlock = false;
    int AdsNumberToUnlock = 0;
    int Price = 0;                // coins
    eng::Ref<eng::Button> SelectButton;
    eng::Ref<eng::Image> SelectButtonImage;
    std::string SelectedSprite, UnselectedSprite;
    eng::Ref<eng::Text> StatusTxt, WatchADSText, PriceText;
    eng::Ref<eng::Image> WatchADSIcon, PriceIcon;

    // from the preference store
    int watchedCount = 0;
    bool IsUnlocked = false;
    eng::Ref<WheelChairSelectPanel> panel;

    void Init(eng::Ref<WheelChairSelectPanel> owner);
    void LoadData();
    void RefreshUI(bool isSelected);
    void Unlock();
    void AddWatchAdsProgress(int amount);
    void UpdateWatchAdsText();

    [[nodiscard]] std::string UnlockKey() const { return "Unlocked_" + WheelChairName; }
    [[nodiscard]] std::string AdsKey() const { return "Ads_" + WheelChairName; }

private:
    void OnDestroy() override;
};
