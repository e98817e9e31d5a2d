/*
 * Shows the buttons of the equipment in the stored loadout, in the loadout's order. LoadEquipped
 * fills unlockedEquipmentList, and UpdateSkillButtons then matches its names against the names of
 * the button objects. The order of the two matters, because the second reads only what the first
 * has stored.
 */
#include "game/missions/SkillButtonUI.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/EquipmentSlots.h"

void SkillButtonUI::OnStart() {
    LoadEquipped();
    UpdateSkillButtons();
}

void SkillButtonUI::UnlockNewEquipmentInGame(std::string equipmentName) {
    // Flag and name are set before loading because LoadEquipped hands them to StoredLoadout. They
    // stay set, so later loads pass them on as well.
    LockedEquipment = true;
    LockedEquipmentName = std::move(equipmentName);
    LoadEquipped();
    UpdateSkillButtons();
}

void SkillButtonUI::LoadEquipped() {
    // The same forced piece shows its one button.
    unlockedEquipmentList = game::StoredLoadout({.tutorial = Tutorial,
                                                 .locked = LockedEquipment,
                                                 .lockedName = LockedEquipmentName,
                                                 .sameLocked = samelockedEquipment});
}

void SkillButtonUI::UpdateSkillButtons() {
    // Every button is switched off and sent to the end first, which leaves the front places free
    // for the equipped ones below.
    for (auto& button : SkillButtonList) {
        if (!button) continue;
        button->SetActive(false);
        button->transform().SetAsLastSibling();
    }
    for (size_t i = 0; i < unlockedEquipmentList.size(); ++i) {
        auto it = std::find_if(SkillButtonList.begin(), SkillButtonList.end(),
                               [&](const eng::ObjectRef& b) { return b && b->Name() == unlockedEquipmentList[i]; });
        // A name without a button is skipped but still uses up its index: if the second of three
        // is missing, the third asks for place 2 and still comes after the first.
        if (it == SkillButtonList.end()) continue;
        (*it)->SetActive(true);
        (*it)->transform().SetSiblingIndex(int(i));
    }
}

void SkillButtonUI::Register(eng::TypeRegistry& registry) {
    registry.Add<SkillButtonUI>("SkillButtonUI")
        .Field("Tutorial", &SkillButtonUI::Tutorial)
        .Field("SkillButtonList", &SkillButtonUI::SkillButtonList)
        .Field("unlockedEquipmentList", &SkillButtonUI::unlockedEquipmentList)
        .Field("LockedEquipment", &SkillButtonUI::LockedEquipment)
        .Field("LockedEquipmentName", &SkillButtonUI::LockedEquipmentName)
        .Field("samelockedEquipment", &SkillButtonUI::samelockedEquipment)
        .Method("LoadEquipped", &SkillButtonUI::LoadEquipped)
        .Method("UpdateSkillButtons", &SkillButtonUI::UpdateSkillButtons)
        .Method("UnlockNewEquipmentInGame", &SkillButtonUI::UnlockNewEquipmentInGame);
}
