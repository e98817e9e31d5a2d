/*
 * Hands the program's global type registry to the static Register of one component class after
 * another, so that each can add itself under a name. Control runs straight down the list, with no
 * condition and no result to check. No component is created here and no scene is touched; the
 * classes do their own work later, from triggers, buttons and frame updates.
 */
#include "game/missions/legacy/LegacyFlowGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/legacy/AjoController.h"
#include "game/missions/legacy/BackToMain.h"
#include "game/missions/legacy/Backroomstp.h"
#include "game/missions/legacy/BouncerController.h"
#include "game/missions/legacy/CamionExplota.h"
#include "game/missions/legacy/CargarSiguienteEscena.h"
#include "game/missions/legacy/CarroPanchoQuemado.h"
#include "game/missions/legacy/Cartel13.h"
#include "game/missions/legacy/Cartel18.h"
#include "game/missions/legacy/CheckEnoughMoney.h"
#include "game/missions/legacy/ContadorSurvival.h"
#include "game/missions/legacy/Continue.h"
#include "game/missions/legacy/ControladorBarril.h"
#include "game/missions/legacy/Controles.h"
#include "game/missions/legacy/ControllerCutscene35.h"
#include "game/missions/legacy/CutscenAgregada.h"
#include "game/missions/legacy/DestroySombreroByCar.h"
#include "game/missions/legacy/DestroySombreroBytren.h"
#include "game/missions/legacy/DestruirCamion.h"
#include "game/missions/legacy/FadeInController.h"
#include "game/missions/legacy/GoBackMenu.h"
#include "game/missions/legacy/Level15Trigger.h"
#include "game/missions/legacy/Level2Load.h"
#include "game/missions/legacy/Levels.h"
#include "game/missions/legacy/LoadingScreen.h"
#include "game/missions/legacy/Menu.h"
#include "game/missions/legacy/MenuController.h"
#include "game/missions/legacy/PueraController.h"
#include "game/missions/legacy/TpLevel2.h"
#include "game/missions/legacy/dESTRUIRtORRE.h"
#include "game/missions/legacy/puerta2Controller.h"
#include "game/missions/legacy/teleport4.h"
#include "game/missions/legacy/teleporter2.h"
#include "game/missions/legacy/teleporter3.h"
#include "game/missions/legacy/teleporterBossMotocierra.h"
#include "game/missions/legacy/teleporterbossmotocierra2.h"

namespace game {

// A new script of this group needs both its include above and a line here; without the line this
// function leaves it out of the registry. A second call would add the same names again.
void RegisterLegacyFlowGameTypes() {
    // Bound as a reference on purpose: a copy would collect the types and then be lost at the
    // closing brace.
    auto& registry = eng::TypeRegistry::Global();
    AjoController::Register(registry);
    BackToMain::Register(registry);
    Backroomstp::Register(registry);
    BouncerController::Register(registry);
    CamionExplota::Register(registry);
    CargarSiguienteEscena::Register(registry);
    CarroPanchoQuemado::Register(registry);
    Cartel13::Register(registry);
    Cartel18::Register(registry);
    CheckEnoughMoney::Register(registry);
    ContadorSurvival::Register(registry);
    Continue::Register(registry);
    ControladorBarril::Register(registry);
    Controles::Register(registry);
    ControllerCutscene35::Register(registry);
    CutscenAgregada::Register(registry);
    DestroySombreroByCar::Register(registry);
    DestroySombreroBytren::Register(registry);
    DestruirCamion::Register(registry);
    FadeInController::Register(registry);
    GoBackMenu::Register(registry);
    Level15Trigger::Register(registry);
    Level2Load::Register(registry);
    // Levels exposes its index as a field, so one class serves many buttons, while Level2Load and
    // Menu carry theirs as constants.
    Levels::Register(registry);
    LoadingScreen::Register(registry);
    Menu::Register(registry);
    MenuController::Register(registry);
    PueraController::Register(registry);
    TpLevel2::Register(registry);
    dESTRUIRtORRE::Register(registry);
    puerta2Controller::Register(registry);
    // teleport4, teleporter2 and teleporter3 go through LegacyTeleport::RegisterPad, which adds
    // the shared sound field for them.
    teleport4::Register(registry);
    teleporter2::Register(registry);
    teleporter3::Register(registry);
    // This name and the next differ in letter case as well as in the final digit. They are
    // separate classes: this one lifts a stored hero to one spot, the next alternates between two.
    teleporterBossMotocierra::Register(registry);
    teleporterbossmotocierra2::Register(registry);
}

} // namespace game
