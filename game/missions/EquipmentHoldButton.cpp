/*
 * Lets one pointer at a time hold a piece of equipment: the press records the pointer's id and
 * starts the piece, and the release by that same pointer, or disabling the button, stops it
 * through the shared Release.
 */
#include "game/missions/EquipmentHoldButton.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/PlayerController.h"

void EquipmentHoldButton::OnPointerDown(const eng::PointerEventData& data) {
    if (IsHeld()) return;
    pressedBy = data.pointerId;
    if (PlayerController) PlayerController->UsingEquipment(EquipmentName);
}

void EquipmentHoldButton::OnPointerUp(const eng::PointerEventData& data) {
    if (data.pointerId == pressedBy) Release();
}

void EquipmentHoldButton::OnDisable() { Release(); }

void EquipmentHoldButton::Release() {
    if (!IsHeld()) return;
    // Cleared before the stop call, so a Release that comes back in from it finds nothing held and
    // the stop goes out once.
    pressedBy = kNoPointer;
    if (PlayerController) PlayerController->StopUsingEquipment(EquipmentName);
}

void EquipmentHoldButton::Register(eng::TypeRegistry& registry) {
    registry.Add<EquipmentHoldButton>("EquipmentHoldButton")
        .Field("PlayerController", &EquipmentHoldButton::PlayerController)
        .Field("EquipmentName", &EquipmentHoldButton::EquipmentName);
}
