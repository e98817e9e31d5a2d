/*
 * Stops game time while the briefing is up and lets it run again when the briefing goes away.
 * OnStart ties the three buttons to Open, Close and Start; Start goes through Close, so both ways
 * out set timeScale back to 1 and scale the panel out, and Start then raises
 * OnClickClearMissionButton as well.
 */
#include "game/missions/MissionUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/missions/MissionFlow.h"

void MissionUI::Register(eng::TypeRegistry& registry) {
    registry.Add<MissionUI>("MissionUI")
        .Field("MissionButton", &MissionUI::MissionButton)
        .Field("MissionPanel", &MissionUI::MissionPanel)
        .Field("CloseMissionPanelButton", &MissionUI::CloseMissionPanelButton)
        .Field("ClearMissionPanelButton", &MissionUI::ClearMissionPanelButton);
}

// Held from the level's creation, so that not even its first frame moves anything.
void MissionUI::OnCreate() { world().time().timeScale = 0.f; }

void MissionUI::OnStart() {
    world().time().timeScale = 0.f;
    MissionFlow::OnClick(MissionButton.Get(), *this, &MissionUI::Open);
    MissionFlow::OnClick(CloseMissionPanelButton.Get(), *this, &MissionUI::Close);
    MissionFlow::OnClick(ClearMissionPanelButton.Get(), *this, &MissionUI::Start);
}

void MissionUI::OnDestroy() {
    // This drops every listener on the three buttons, not just the ones OnStart added.
    for (eng::Button* b : {MissionButton.Get(), CloseMissionPanelButton.Get(), ClearMissionPanelButton.Get()})
        if (b) b->onClick.RemoveAllListeners();
}

void MissionUI::Open() {
    world().time().timeScale = 0.f;
    MissionFlow::ScalePanelIn(MissionPanel);
}

void MissionUI::Close() {
    world().time().timeScale = 1.f;
    MissionFlow::ScalePanelOut(MissionPanel);
}

void MissionUI::Start() {
    // Comes first, so that listeners of the start event already find timeScale at 1.
    Close();
    if (OnClickClearMissionButton.HasListeners()) OnClickClearMissionButton.Raise();
}
