#include "game/missions/MissionGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/EndPvpAnim.h"
#include "game/missions/Level1Controller.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/missions/WinPanelUI.h"

namespace game {

void RegisterMissionGameTypes() {
    auto& registry = eng::TypeRegistry::Global();
    ChangeSceneManager::Register(registry);
    MissionUI::Register(registry);
    ProgressNoticeText::Register(registry);
    UnlockEquipmentPanel::Register(registry);
    EndPvpAnim::Register(registry);
    EndGameCamera::Register(registry);
    EndGameUI::Register(registry);
    WinPanelUI::Register(registry);
    Level1Controller::Register(registry);
}

} // namespace game
