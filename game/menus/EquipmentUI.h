#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

class EquipmentToggleElement;
class RotateModel;
namespace eng {
class Button;
class Image;
class Slider;
class Text;
class TypeRegistry;
}

// The equipment panel of the main menu: pick up to three unlocked pieces in slot order, buy upgrade
// levels 1 to 10 with coins, and the three-step equipment tutorial after level 2.
class EquipmentUI final : public eng::Component {
public:
    static constexpr int MAX_EQUIP = 3;
    static constexpr const char* EQUIP_KEY = "EQUIP_SLOT_";
    static constexpr const char* LEVEL_KEY = "LEVEL_";
    static constexpr int MAX_LEVEL = 10;
    // coins for going from level L to L + 1, L = 0..9
    static constexpr std::array<int, MAX_LEVEL> kUpgradePrices{100, 150, 200, 250, 300, 400, 500, 700, 900, 1500};
    static constexpr float kSliderSeconds = 0.25f;

    static void Register(eng::TypeRegistry& registry);

    eng::Event<> OnChangeEquipment;   // the loadout changed (the menu avatar listens)

    // scene data
    std::vector<eng::Ref<EquipmentToggleElement>> EquipmentToggleElementList;   // display order
    eng::Ref<eng::Button> CloseButton, EquipButton, UnEquipButton, UpgradeButton;
    eng::Ref<eng::Text> CurrentWeaponText, CurrentWeaponDescriptionText, CurrentWeaponHowToUnlockText, LevelText,
        UpgradePriceText, DmgText, TimeText;
    eng::Ref<eng::Slider> DmgSlider, TimeSlider;
    std::string UpgradeDMGSprite, UpgradeTimeSprite;
    std::vector<eng::Ref<eng::Image>> SelectedEquipmentIcon;   // the three loadout slots
    std::vector<eng::ObjectRef> SelectedEquipmentBGItem;
    eng::Ref<::RotateModel> RotateModel;
    eng::ObjectRef EquipEquipmentTutorial, EquipEquipmentTutorial2, EquipEquipmentTutorial3;
    eng::Ref<eng::Image> BaseballBatBGImage, SelectBGImage, UpgradeBGImage;
    std::string NormalBG, TutorialBG, NormalSelectBG, TutorialSelectBG, NormalUpgradeBG, TutorialUpgradeBG;

    // state
    eng::Ref<EquipmentToggleElement> currentSelecting;
    std::vector<eng::Ref<EquipmentToggleElement>> selectedList;   // slot order
    int level = 0;
    int upgradePrice = 0;

    // cursor and loadout
    void SelectingElement(eng::Ref<EquipmentToggleElement> element, bool fromClick);
    void EquipCurrent();
    void UnEquipCurrent();
    void UpgradeCurrent();
    void LoadEquippedFromPrefs();
    void SaveEquippedToPrefs();
    void RefreshButtons();

    // texts and bars of the piece under the cursor
    void LoadUpgrade();
    void UpdateUpgradeUI();
    void UpdateStatUI();
    void UpdateSelectedOrder();
    void UpdateSelectedEquipmentText();
    [[nodiscard]] static int GetUpgradePrice(int nextLevel);   // 0 outside 1..10

    // tutorial steps
    void CloseEquipEquipmentTutorial();
    void CloseEquipEquipmentTutorial2();
    void CloseEquipEquipmentTutorial3();

private:
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;
    void AnimateSlider(eng::Slider* slider, eng::Tween& running, float target);
    [[nodiscard]] bool IsEquipped(const EquipmentToggleElement& element) const;
    [[nodiscard]] static bool TutorialOn();

    eng::Tween dmgTween, timeTween;
};
