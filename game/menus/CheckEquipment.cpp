/*
 * Turns saved keys into a notice badge: on creation the component publishes itself as Instance and
 * sets the badge once. Later callers go through Instance to have it recomputed after they change a
 * key, as nothing here watches the preferences.
 */
#include "game/menus/CheckEquipment.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/io/Preferences.h"

eng::Ref<CheckEquipment> CheckEquipment::Instance;

void CheckEquipment::Register(eng::TypeRegistry& registry) {
    registry.Add<CheckEquipment>("CheckEquipment")
        .Field("EquipmentNoticeIcon", &CheckEquipment::EquipmentNoticeIcon)
        .Field("EquipmentNames", &CheckEquipment::EquipmentNames)
        .Method("CheckNewEquipment", &CheckEquipment::CheckNewEquipment);
}

void CheckEquipment::OnCreate() {
    Instance = Self<CheckEquipment>();
    CheckNewEquipment();
}

void CheckEquipment::CheckNewEquipment() {
    const auto& prefs = eng::Preferences::Shared();
    // Only the presence of a key counts, not its value. An unlocked piece without its "Selected "
    // key lights the badge, and an empty name list hides it.
    const bool anyNew = std::any_of(EquipmentNames.begin(), EquipmentNames.end(), [&](const std::string& name) {
        return prefs.HasKey("Unlocked " + name) && !prefs.HasKey("Selected " + name);
    });
    if (eng::GameObject* badge = EquipmentNoticeIcon.Get()) badge->SetActive(anyNew);
}
