/*
 * Registers the menu types in a registry the caller passes in, by calling each class's own static
 * Register in turn. Only the reward enum is added directly. Compared with RegisterMenuGameTypes,
 * it lists no fields itself and also covers the setting switch and the shop.
 */
#include "game/menus/MenuTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/menus/AchievementElement.h"
#include "game/menus/AchievementPanel.h"
#include "game/menus/CheckEquipment.h"
#include "game/menus/DailyRewardElement.h"
#include "game/menus/DailyRewardPanel.h"
#include "game/menus/DisabledButtonLook.h"
#include "game/menus/EquipmentToggleElement.h"
#include "game/menus/EquipmentUI.h"
#include "game/menus/LevelSelectUI.h"
#include "game/menus/LevelToggleButton.h"
#include "game/menus/LoadingIndicator.h"
#include "game/menus/MenuLoadEquipment.h"
#include "game/menus/MenuSettingUI.h"
#include "game/menus/MenuTrain.h"
#include "game/menus/MenuUIController.h"
#include "game/menus/ProfilePopup.h"
#include "game/menus/RotateModel.h"
#include "game/menus/ScrollRectDragCatcher.h"
#include "game/menus/ScrollRectDragListener.h"
#include "game/menus/SettingToggle.h"
#include "game/menus/ShopPanelUI.h"
#include "game/menus/ShopToggle.h"
#include "game/menus/WheelChairSelectPanel.h"
#include "game/menus/WheelChairShopItem.h"

namespace game {

void RegisterMenuTypes(eng::TypeRegistry& registry) {
    // The numbers match the pairs in RegisterMenuGameTypes; if the two differed, the same name
    // would mean a different reward depending on which function ran.
    registry.AddEnum<DailyRewardType>({{"Coin", 0}, {"Character", 1}});

    // The first six classes are spelled out field by field in RegisterMenuGameTypes, while here
    // their own Register supplies the list.
    DailyRewardElement::Register(registry);
    DailyRewardPanel::Register(registry);
    AchievementElement::Register(registry);
    AchievementPanel::Register(registry);
    MenuSettingUI::Register(registry);
    ProfilePopup::Register(registry);
    SettingToggle::Register(registry);

    // the main menu shell, level select and equipment panel
    MenuUIController::Register(registry);
    MenuLoadEquipment::Register(registry);
    RotateModel::Register(registry);
    MenuTrain::Register(registry);
    LevelToggleButton::Register(registry);
    LevelSelectUI::Register(registry);
    ScrollRectDragListener::Register(registry);
    ScrollRectDragCatcher::Register(registry);
    EquipmentToggleElement::Register(registry);
    EquipmentUI::Register(registry);
    CheckEquipment::Register(registry);
    LoadingIndicator::Register(registry);
    DisabledButtonLook::Register(registry);

    // the shop
    ShopToggle::Register(registry);
    ShopPanelUI::Register(registry);
    WheelChairSelectPanel::Register(registry);
    // A further class needs its header included above as well as a call here, since Register is a
    // static member.
    WheelChairShopItem::Register(registry);
}

} // namespace game
