#include "game/missions/EquipmentHoldButton.h"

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
    pressedBy = kNoPointer;
    if (PlayerController) PlayerController->StopUsingEquipment(EquipmentName);
}
