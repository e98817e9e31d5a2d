/*
 * Registers the briefing, banner, a set of level controllers and the end panels with the global
 * type registry. Each class describes itself in its own static Register, so this function only
 * picks the registry and the classes. Those listed here are also listed in RegisterMissionTypes,
 * which fills whatever registry it is handed, so a change to one list calls for a look at the
 * other.
 */
#include "game/missions/MissionGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/EndPvpAnim.h"
#include "game/missions/Level1Controller.h"
#include "game/missions/Level5Controller.h"
#include "game/missions/Level6Controller.h"
#include "game/missions/Level7Controller.h"
#include "game/missions/Level8Controller.h"
#include "game/missions/LevelTutorController.h"
#include "game/missions/MissionUI.h"
#include "game/missions/MovingHand.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/SpotlightRaycast.h"
#include "game/missions/TextScaleLoop.h"
#include "game/missions/TutorKnob.h"
#include "game/missions/TutorialController.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/missions/WatchAdPopUp.h"
#include "game/missions/WinPanelUI.h"

namespace game {

void RegisterMissionGameTypes() {
    // Has to be a reference: registrations made on a local copy would be gone when this function
    // returns.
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
    LevelTutorController::Register(registry);
    Level5Controller::Register(registry);
    Level6Controller::Register(registry);
    Level7Controller::Register(registry);
    Level8Controller::Register(registry);
    TutorialController::Register(registry);
    TutorKnob::Register(registry);
    MovingHand::Register(registry);
    TextScaleLoop::Register(registry);
    SpotlightRaycast::Register(registry);
    WatchAdPopUp::Register(registry);
}

} // namespace game
