/*
 * Stops game time while the panel is enabled and announces one claim per opening. OnEnable rearms
 * the claim, and Claim scales the panel out and raises the static event, which reaches listeners
 * without a reference to this panel.
 */
#include "game/missions/UnlockEquipmentPanel.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/missions/MissionFlow.h"

eng::Event<> UnlockEquipmentPanel::OnClaimEquipment;

void UnlockEquipmentPanel::Register(eng::TypeRegistry& registry) {
    registry.Add<UnlockEquipmentPanel>("UnlockEquipmentPanel")
        .Field("ClaimButton", &UnlockEquipmentPanel::ClaimButton)
        .Method("Claim", &UnlockEquipmentPanel::Claim);
}

void UnlockEquipmentPanel::OnCreate() { MissionFlow::OnClick(ClaimButton.Get(), *this, &UnlockEquipmentPanel::Claim); }

void UnlockEquipmentPanel::OnDestroy() {
    if (eng::Button* b = ClaimButton.Get()) b->onClick.RemoveAllListeners();
}

void UnlockEquipmentPanel::OnEnable() {
    claimed = false;
    world().time().timeScale = 0.f;
}

// Time goes to 1 outright, not back to the scale found on opening.
void UnlockEquipmentPanel::OnDisable() { world().time().timeScale = 1.f; }

void UnlockEquipmentPanel::Claim() {
    if (claimed) return;
    claimed = true;
    MissionFlow::ScalePanelOut(Object());
    if (OnClaimEquipment.HasListeners()) OnClaimEquipment.Raise();
}
