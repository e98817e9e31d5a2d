#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The badge on the menu's equipment button: shown while some piece is unlocked but was never looked at.
class CheckEquipment final : public eng::Component {
public:
    static eng::Ref<CheckEquipment> Instance;

    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::ObjectRef EquipmentNoticeIcon;
    std::vector<std::string> EquipmentNames;

    void CheckNewEquipment();

private:
    void OnCreate() override;
};
