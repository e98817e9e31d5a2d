#include "game/missions/SkillButtonUI.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"

void SkillButtonUI::OnStart() {
    LoadEquipped();
    UpdateSkillButtons();
}

void SkillButtonUI::UnlockNewEquipmentInGame(std::string equipmentName) {
    LockedEquipment = true;
    LockedEquipmentName = std::move(equipmentName);
    LoadEquipped();
    UpdateSkillButtons();
}

void SkillButtonUI::LoadEquipped() {
    unlockedEquipmentList.clear();
    if (Tutorial) {
        unlockedEquipmentList = {"Minigun", "Bomb", "Jetpack"};
        return;
    }
    if (LockedEquipment) unlockedEquipmentList.push_back(LockedEquipmentName);
    if (samelockedEquipment) return;
    auto& prefs = eng::Preferences::Shared();
    for (int slot = 0; slot < 3 && unlockedEquipmentList.size() < 3; ++slot) {
        const std::string name = prefs.GetString("EQUIP_SLOT_" + std::to_string(slot), "");
        if (name.empty() || (LockedEquipment && name == LockedEquipmentName)) continue;
        if (std::find(unlockedEquipmentList.begin(), unlockedEquipmentList.end(), name) != unlockedEquipmentList.end()) continue;
        unlockedEquipmentList.push_back(name);
    }
}

void SkillButtonUI::UpdateSkillButtons() {
    for (auto& button : SkillButtonList) {
        if (!button) continue;
        button->SetActive(false);
        button->transform().SetAsLastSibling();
    }
    for (size_t i = 0; i < unlockedEquipmentList.size(); ++i) {
        auto it = std::find_if(SkillButtonList.begin(), SkillButtonList.end(),
                               [&](const eng::ObjectRef& b) { return b && b->Name() == unlockedEquipmentList[i]; });
        if (it == SkillButtonList.end()) continue;
        (*it)->SetActive(true);
        (*it)->transform().SetSiblingIndex(int(i));
    }
}
