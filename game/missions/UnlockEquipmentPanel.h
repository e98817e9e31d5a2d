#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Button;
class TypeRegistry;
} // namespace eng

// The panel that hands over the equipment a level won. The game stands still while it is open; its
// claim button closes it and lets the level go on to the win panel, once per opening.
class UnlockEquipmentPanel final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Event<> OnClaimEquipment;

    eng::Ref<eng::Button> ClaimButton;   // scene data

    void Claim();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool claimed = false;   // until the panel opens again: a second tap while it closes claims nothing
};
