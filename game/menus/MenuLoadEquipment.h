#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class Character;
class EquipmentUI;
class WheelChair;
namespace eng {
class TypeRegistry;
}

// The equipped pieces on the menu avatar: the models of the stored loadout are shown on their mounts,
// and follow every change made in the equipment panel.
class MenuLoadEquipment final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::vector<eng::ObjectRef> EquipmentModelList;   // the nine models, named by the equipment names
    eng::Ref<::EquipmentUI> EquipmentUI;

    std::vector<std::string> unlockedEquipmentList;   // the loadout as read from the slot keys

    void UpdateEquipmentModel();
    // After every build of the menu avatar: each model goes to its mount on the new parts.
    void SetEquipmentModelPosition(eng::Ref<::Character> character, eng::Ref<::WheelChair> wheelChair);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    [[nodiscard]] eng::GameObject* Model(const std::string& name) const;

    std::set<std::string> unmounted;   // pieces the current avatar has no mount for
    eng::Subscription loadoutChanged;
};
