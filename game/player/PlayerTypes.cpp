/*
 * Fills the type registry for the player side: the enums first, as pairs of name and number, then
 * the component classes. One registry reference runs through the whole function and is handed to
 * the static Register of each class, so no component has to exist yet. A new component needs its
 * header included here and a call in the list.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/player/Bomb.h"
#include "game/player/BombArc.h"
#include "game/player/Bonk.h"
#include "game/player/BusMovement.h"
#include "game/player/BusMuerte.h"
#include "game/player/ButtonCoolDownController.h"
#include "game/player/ChainsawProjectile.h"
#include "game/player/Character.h"
#include "game/player/ControllerSpinMotoAnimacion.h"
#include "game/player/Equipment.h"
#include "game/player/EquipmentType.h"
#include "game/player/HealthBusController.h"
#include "game/player/LoadWheelChairNCharacter.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerInvincible.h"
#include "game/player/PlayerShoot.h"
#include "game/player/PlayerTestHazard.h"
#include "game/player/ProjectileType.h"
#include "game/player/PvpTimeStopController.h"
#include "game/player/ReloadController.h"
#include "game/player/RuedasSonido.h"
#include "game/player/SombreroHectorLanza.h"
#include "game/player/StunType.h"
#include "game/player/WheelChair.h"
#include "game/player/WheelChairSFX.h"
#include "game/player/WheelChairTrail.h"
#include "game/player/legacy/AnimGiroControl.h"
#include "game/player/legacy/BarraCarga.h"
#include "game/player/legacy/FPSController.h"
#include "game/player/legacy/FartController.h"
#include "game/player/legacy/FartControllerSombrero.h"
#include "game/player/legacy/FartMotocierraController.h"
#include "game/player/legacy/HealthController.h"
#include "game/player/legacy/HealthMotocierra.h"
#include "game/player/legacy/HealthSombreroController.h"
#include "game/player/legacy/LlaveControlador.h"
#include "game/player/legacy/Medikit.h"
#include "game/player/legacy/MedikitMotocierra.h"
#include "game/player/legacy/MensajeResorte.h"
#include "game/player/legacy/Movement.h"
#include "game/player/legacy/MovementMotocierra.h"
#include "game/player/legacy/MovementSombrero.h"
#include "game/player/legacy/MuerteController.h"
#include "game/player/legacy/MuerteMotocierraController.h"
#include "game/player/legacy/MuerteSombreroController.h"
#include "game/player/legacy/NaftaCartel.h"
#include "game/player/legacy/NaftaMotocierra.h"
#include "game/player/legacy/PlataController.h"
#include "game/player/legacy/ProximityActivate.h"
#include "game/player/legacy/PruebaMovementRB.h"
#include "game/player/legacy/Ringer.h"
#include "game/player/legacy/SimpleCameraFollow.h"
#include "game/player/legacy/SimpleCharacterMotor.h"
#include "game/player/legacy/SombreroHector.h"
#include "game/player/legacy/SombreroMotocierra.h"
#include "game/player/legacy/SpawnEffect.h"
#include "game/player/legacy/animController.h"
#include "game/player/legacy/medikitSoMBRERO.h"
#include "game/player/legacy/plataComponentes.h"
#include "game/player/rueda1Controlador.h"
#include "game/player/rueda2Controllador.h"

namespace game {

// PlayerInvincible, PlayerShoot and PlayerTestHazard are declared outside namespace game, and the
// unqualified calls find them in the enclosing scope. A class of the same name declared inside
// game would hide the global one here.
void RegisterPlayerTypes(eng::TypeRegistry& registry) {
    // The pairs are written by hand, so nothing here follows the enum by itself: when a value is
    // added, renamed or renumbered, its pair has to be edited too.
    registry.AddEnum<StunType>({{"Normal", 0}, {"Fart", 1}});
    registry.AddEnum<ProjectileType>({{"PistolBullet", 0}, {"Hat", 1}, {"Chainsaw", 2}, {"MinigunBullet", 3}});
    // The numbers belong to one enum only. Chainsaw is 2 as a ProjectileType but 5 as an
    // Equipment, so a stored number means nothing without its type.
    registry.AddEnum<Equipment>({{"Bonk", 0}, {"Pistol", 1}, {"KungLaoHat", 2}, {"BombRemoteControl", 3}, {"Clock", 4},
                                 {"Chainsaw", 5}, {"Bomb", 6}, {"Minigun", 7}, {"Jetpack", 8}});
    registry.AddEnum<EquipmentType>({{"Damage", 0}, {"Time", 1}});

    // the player and its equipment
    PvpTimeStopController::Register(registry);
    // The two renderer lists are among the registered fields; OnStart records from them when Init
    // has not yet recorded any renderer.
    PlayerInvincible::Register(registry);
    // PlayerInvincible has already registered a field that refers to this class, so here the
    // holder of a reference comes before its target type.
    PlayerController::Register(registry);
    SombreroHectorLanza::Register(registry);
    ChainsawProjectile::Register(registry);
    Bomb::Register(registry);
    BombArc::Register(registry);
    Bonk::Register(registry);
    // Adds the running state, disparado and throwHatTimer, as fields beside the settings, and both
    // throw methods by name.
    PlayerShoot::Register(registry);
    ControllerSpinMotoAnimacion::Register(registry);
    ButtonCoolDownController::Register(registry);
    // The test prop is registered unconditionally, like the game's own components.
    PlayerTestHazard::Register(registry);

    // the avatar and the bus
    WheelChair::Register(registry);
    Character::Register(registry);
    BusMovement::Register(registry);
    LoadWheelChairNCharacter::Register(registry);
    WheelChairSFX::Register(registry);
    WheelChairTrail::Register(registry);
    rueda1Controlador::Register(registry);
    // The ending is spelled differently from the class above, Controllador against Controlador,
    // and the header names differ in the same way.
    rueda2Controllador::Register(registry);
    RuedasSonido::Register(registry);
    BusMuerte::Register(registry);
    HealthBusController::Register(registry);
    ReloadController::Register(registry);

    // the older chapters
    Movement::Register(registry);
    MovementSombrero::Register(registry);
    MovementMotocierra::Register(registry);
    SombreroHector::Register(registry);
    SombreroMotocierra::Register(registry);
    AnimGiroControl::Register(registry);
    animController::Register(registry);
    Ringer::Register(registry);
    SimpleCameraFollow::Register(registry);
    FPSController::Register(registry);
    SimpleCharacterMotor::Register(registry);
    PruebaMovementRB::Register(registry);
    HealthController::Register(registry);
    HealthSombreroController::Register(registry);
    HealthMotocierra::Register(registry);
    NaftaCartel::Register(registry);
    PlataController::Register(registry);
    FartController::Register(registry);
    FartControllerSombrero::Register(registry);
    FartMotocierraController::Register(registry);
    MensajeResorte::Register(registry);
    Medikit::Register(registry);
    // C++ names are case-sensitive, so this one has to keep its mixed case, unlike Medikit above
    // and MedikitMotocierra below.
    medikitSoMBRERO::Register(registry);
    MedikitMotocierra::Register(registry);
    NaftaMotocierra::Register(registry);
    plataComponentes::Register(registry);
    LlaveControlador::Register(registry);
    MuerteController::Register(registry);
    MuerteSombreroController::Register(registry);
    MuerteMotocierraController::Register(registry);
    BarraCarga::Register(registry);
    ProximityActivate::Register(registry);
    // With this call, every header included from the legacy folder has its class registered. The
    // includes are sorted by name and the calls are not, so compare the two lists by name, not by
    // position.
    SpawnEffect::Register(registry);
}

} // namespace game
