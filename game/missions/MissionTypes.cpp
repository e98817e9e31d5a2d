/*
 * Fills a type registry chosen by the caller with the in-level interface, the level flow, the
 * mission controllers, the props and the older scene scripts. Control runs straight down one list
 * of static Register calls, and the registry reference is the only thing passed between them. What
 * a class exposes is decided in its own Register, as LevelTutorController does with its fields and
 * methods, so a new field needs no edit here, while a new class needs both an include and a call.
 */
#include "game/missions/MissionTypes.h"

#include "game/missions/ChangeSceneManager.h"
#include "game/missions/DeathBorder.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/EndPvpAnim.h"
#include "game/missions/EquipmentHoldButton.h"
#include "game/missions/HealthUI.h"
#include "game/missions/Level1Controller.h"
#include "game/missions/Level2Controller.h"
#include "game/missions/Level3Controller.h"
#include "game/missions/Level4Controller.h"
#include "game/missions/Mouse.h"
#include "game/missions/MouseController.h"
#include "game/missions/MissionUI.h"
#include "game/missions/MobileCameraDrag.h"
#include "game/missions/MoneyUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/SkillButtonUI.h"
#include "game/missions/Timer.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/missions/WinPanelUI.h"
#include "game/missions/Level5Controller.h"
#include "game/missions/Level6Controller.h"
#include "game/missions/Level11Controller.h"
#include "game/missions/Level16Controller.h"
#include "game/missions/Level7Controller.h"
#include "game/missions/Level8Controller.h"
#include "game/missions/Level17Controller.h"
#include "game/missions/Level18Controller.h"
#include "game/missions/Level19Controller.h"
#include "game/missions/BackroomController.h"
#include "game/missions/Level12Controller.h"
#include "game/missions/Level13Controller.h"
#include "game/missions/Level14Controller.h"
#include "game/missions/Level15Controller.h"
#include "game/missions/Level21Controller.h"
#include "game/missions/Level9Controller.h"
#include "game/missions/Level10Controller.h"
#include "game/missions/LevelTutorController.h"
#include "game/missions/MovingHand.h"
#include "game/missions/SpotlightRaycast.h"
#include "game/missions/TextScaleLoop.h"
#include "game/missions/TutorKnob.h"
#include "game/missions/TutorialController.h"
#include "game/missions/WatchAdPopUp.h"
#include "game/missions/props/BackroomDoor.h"
#include "game/missions/props/BombRemoteControlDestination.h"
#include "game/missions/props/CambioEscenaAutos.h"
#include "game/missions/props/ChainsawCutscene.h"
#include "game/missions/props/Destination.h"
#include "game/missions/props/Hamburger.h"
#include "game/missions/props/ResorteController.h"
#include "game/missions/props/TpSurvival1.h"
#include "game/missions/props/DinamitaController.h"
#include "game/missions/props/Level12EndCollider.h"
#include "game/missions/props/tpLevel16.h"
#include "game/missions/props/TpCutscene.h"
#include "game/missions/legacy/DestroyAfterSecons.h"
#include "game/missions/props/Billboard.h"
#include "game/missions/props/BombActivation.h"
#include "game/missions/props/BombCollider.h"
#include "game/missions/props/BounceObject.h"
#include "game/missions/props/BreakableWall.h"
#include "game/missions/props/DoorLogic.h"
#include "game/missions/props/EnemyBomb.h"
#include "game/missions/props/Fan.h"
#include "game/missions/props/KeyController.h"
#include "game/missions/props/KungLaoPillar.h"
#include "game/missions/props/MayoController.h"
#include "game/missions/props/MedikitController.h"
#include "game/missions/props/MoneyController.h"
#include "game/missions/props/PillarBridge.h"
#include "game/missions/props/RedButton.h"
#include "game/missions/props/TankGasolinController.h"
#include "game/missions/props/Tree.h"
#include "game/missions/props/WaveController.h"
#include "game/missions/props/ZombieSFX.h"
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

// No component is created here; the calls are static and only describe classes. Each one needs the
// complete class, so the includes above cannot be replaced by forward declarations. Including a
// header registers nothing by itself: a class whose call is dropped from this list still compiles
// but is no longer added by this function.
void RegisterMissionTypes(eng::TypeRegistry& registry) {
    // the in-level interface
    HealthUI::Register(registry);
    SkillButtonUI::Register(registry);
    EquipmentHoldButton::Register(registry);
    Timer::Register(registry);
    MoneyUI::Register(registry);
    // MissionFlow::StopPlayerInput finds this component through its static Instance, not through
    // the registry, and uses its kJoystickName to look up the joystick to disable.
    MobileCameraDrag::Register(registry);

    // props
    DeathBorder::Register(registry);
    // RegisterLevelGameTypes adds this class and DeathBorder to the global registry with the names
    // written out there. The spelling "DestroyAfterSecons" is the registered name, so correcting
    // it in one place alone would split the two.
    DestroyAfterSecons::Register(registry);

    // level flow and the mission controllers
    ChangeSceneManager::Register(registry);
    // StartLevel subscribes to this class's OnClickClearMissionButton to bring up the banner, so
    // that click begins the mission's display despite the word Clear in its name.
    MissionUI::Register(registry);
    // Controllers drive the banner in a fixed sequence: ShowNotice after the briefing,
    // ChangeProgress as the count moves, and HideNotice from ReachTarget. In the tutorial that is
    // 0/1, then 1/1, then a hide called with 0.5.
    ProgressNoticeText::Register(registry);
    UnlockEquipmentPanel::Register(registry);
    EndPvpAnim::Register(registry);
    EndGameCamera::Register(registry);
    // Its IsGameEnded is the state that joins losing and winning: CanWin reads it before a win,
    // and ReachTarget sets it once the target is met. A controller that skips the check could
    // start a win after a loss.
    EndGameUI::Register(registry);
    WinPanelUI::Register(registry);
    // The numbered controllers from here on cover levels 1 to 19 and 21, but not in numeric order:
    // 11 and 16 follow 7, and 9 and 10 follow 21. Search by name before adding one, so that it is
    // not listed twice.
    Level1Controller::Register(registry);
    Level2Controller::Register(registry);
    Level3Controller::Register(registry);
    Mouse::Register(registry);
    MouseController::Register(registry);
    Level4Controller::Register(registry);
    // Covers level 0 and is a different class from TutorialController further down. It is declared
    // outside namespace game, and lookup from this function tries game first, so a class of the
    // same name added to game would hide it.
    LevelTutorController::Register(registry);
    Level5Controller::Register(registry);
    Level6Controller::Register(registry);
    Level7Controller::Register(registry);
    Level11Controller::Register(registry);
    Level16Controller::Register(registry);
    Level8Controller::Register(registry);
    // LevelCalls.h refers to this class and its UpdateCutTreeNumber as text. Renaming either in
    // C++ alone still compiles there, because the strings are not tied to the class.
    Level17Controller::Register(registry);
    Level18Controller::Register(registry);
    Level19Controller::Register(registry);
    BackroomController::Register(registry);
    // UpdateBrokenPillarNumber is called by name with no arguments; the running count therefore
    // cannot come from the caller.
    Level12Controller::Register(registry);
    // ChangWave is declared in LevelCalls.h with one int, unlike the other level methods there,
    // which take nothing. Its spelling is part of the lookup name and has to stay the same on both
    // sides.
    Level13Controller::Register(registry);
    Level14Controller::Register(registry);
    Level15Controller::Register(registry);
    // Level 21 equals MissionFlow::kLastLevel, so RecordWin writes its done key but no unlock key.
    // A level added after it needs that constant raised, or winning 21 would not unlock it.
    Level21Controller::Register(registry);
    // TimeToSurvive is a field with a default of 90, while the 90s in kObjective is fixed text.
    // Setting the field to 60 would make SurvivalBanner end in "/60" after a sentence that still
    // says 90s.
    Level9Controller::Register(registry);
    Level10Controller::Register(registry);
    TutorialController::Register(registry);
    TutorKnob::Register(registry);
    MovingHand::Register(registry);
    TextScaleLoop::Register(registry);
    SpotlightRaycast::Register(registry);
    WatchAdPopUp::Register(registry);

    // the level props: pickups, hazards, destructible props, the wave gate and the decoration
    KeyController::Register(registry);
    // A prop can reach its mission controller through the names in LevelCalls.h, which spares it
    // an include of the controller's header but moves a wrong name or parameter out of the
    // compiler's sight.
    MedikitController::Register(registry);
    MoneyController::Register(registry);
    TankGasolinController::Register(registry);
    MayoController::Register(registry);
    BombCollider::Register(registry);
    Fan::Register(registry);
    EnemyBomb::Register(registry);
    BombActivation::Register(registry);
    BreakableWall::Register(registry);
    Tree::Register(registry);
    KungLaoPillar::Register(registry);
    PillarBridge::Register(registry);
    RedButton::Register(registry);
    WaveController::Register(registry);
    Hamburger::Register(registry);
    Destination::Register(registry);
    ResorteController::Register(registry);
    TpSurvival1::Register(registry);
    BombRemoteControlDestination::Register(registry);
    CambioEscenaAutos::Register(registry);
    BackroomDoor::Register(registry);
    Level12EndCollider::Register(registry);
    DinamitaController::Register(registry);
    tpLevel16::Register(registry);
    ChainsawCutscene::Register(registry);
    TpCutscene::Register(registry);
    Billboard::Register(registry);
    BounceObject::Register(registry);
    ZombieSFX::Register(registry);
    DoorLogic::Register(registry);

    // the older chapters' scene-flow scripts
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
    Levels::Register(registry);
    LoadingScreen::Register(registry);
    Menu::Register(registry);
    MenuController::Register(registry);
    // PueraController and puerta2Controller, three calls below, are separate classes with
    // differently spelled names; neither call stands in for the other.
    PueraController::Register(registry);
    TpLevel2::Register(registry);
    // C++ names are case-sensitive, so this unusual capitalisation has to match the class and its
    // header exactly. The include path needs the same care on file systems that tell upper and
    // lower case apart.
    dESTRUIRtORRE::Register(registry);
    puerta2Controller::Register(registry);
    teleport4::Register(registry);
    teleporter2::Register(registry);
    teleporter3::Register(registry);
    teleporterBossMotocierra::Register(registry);
    // Differs from the class before it in the case of two letters as well as in the final 2, so
    // copying one line to make the other does not compile.
    teleporterbossmotocierra2::Register(registry);
}

} // namespace game
