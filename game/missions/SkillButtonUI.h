#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// Which equipment buttons the level screen shows, and in which order: the tutorial's fixed three, or
// an equipment granted in the level followed by the stored loadout.
class SkillButtonUI final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    bool Tutorial = false;
    std::vector<eng::ObjectRef> SkillButtonList;   // one per equipment, named after it
    bool samelockedEquipment = false;              // show only the granted equipment

    // state
    std::vector<std::string> unlockedEquipmentList;
    bool LockedEquipment = false;
    std::string LockedEquipmentName;

    void LoadEquipped();
    void UpdateSkillButtons();
    void UnlockNewEquipmentInGame(std::string equipmentName);

private:
    void OnStart() override;
};
