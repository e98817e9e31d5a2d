#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerUpHandler.h"

namespace eng {
class TypeRegistry;
}

class PlayerController;

// An on-screen equipment button that is held, not clicked: the press starts the piece through the
// player's dispatch by name and the release (or a cancelled touch) stops it. The minigun and the jetpack
// use it; a pressed button that is hidden lets go too.
class EquipmentHoldButton final : public eng::Component, public eng::PointerDownHandler, public eng::PointerUpHandler {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<::PlayerController> PlayerController;
    std::string EquipmentName;                 // "Minigun", "Jetpack"

    [[nodiscard]] bool IsHeld() const { return pressedBy != kNoPointer; }

    void OnPointerDown(const eng::PointerEventData& data) override;
    void OnPointerUp(const eng::PointerEventData& data) override;

private:
    static constexpr int kNoPointer = -1000;   // pointer ids are finger ids, or -1 for the mouse
    void OnDisable() override;
    void Release();

    int pressedBy = kNoPointer;                // the pointer that holds it; a second finger adds nothing
};
