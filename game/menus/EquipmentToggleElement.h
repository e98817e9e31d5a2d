#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/player/Equipment.h"
#include "game/player/EquipmentType.h"

class EquipmentUI;
namespace eng {
class Image;
class TypeRegistry;
}

// One piece of equipment in the equipment panel: its lock, its "new" badge, the cursor and equipped
// frames and the slot-order badge.
class EquipmentToggleElement final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::string EquipmentName;           // also the suffix of its keys and the name of its icon and model
    std::string EquipmentDescription, HowToUnlock;
    ::Equipment Equipment = ::Equipment::Bonk;
    ::EquipmentType EquipmentType = ::EquipmentType::Damage;
    int DefaultDamage = 0;
    int DefaultTime = 0;
    float UpgradeValue = 0.f;            // stat per level
    eng::ObjectRef LockImage, SelectedImage, SelectingImage, NoticeIcon;
    eng::Ref<eng::Image> OrderImage;
    std::string Sprite1, Sprite2, Sprite3;   // order badges 1 to 3
    eng::Ref<::EquipmentUI> EquipmentUI;

    // state
    bool IsLocked = true;
    bool IsSelected = false;             // equipped
    bool IsSelecting = false;            // under the cursor

    void OnClick();
    void SetSelecting(bool value);
    void SetSelected(bool value, int order);   // order 1..3 shows that badge, anything else clears it
    void CheckUnlockedElement(bool unlocked);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
};
