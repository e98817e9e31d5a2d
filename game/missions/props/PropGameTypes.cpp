/*
 * Enters the prop components in the global type registry by calling the static Register of one
 * class after another. The Register functions name the type and the fields and methods that can be
 * reached by string. Nothing is instantiated here, and the calls share no state but the registry
 * passed to them.
 */
#include "game/missions/props/PropGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/props/Billboard.h"
#include "game/missions/props/BombActivation.h"
#include "game/missions/props/BombCollider.h"
#include "game/missions/props/BombRemoteControlDestination.h"
#include "game/missions/props/BounceObject.h"
#include "game/missions/props/BreakableWall.h"
#include "game/missions/props/Destination.h"
#include "game/missions/props/DoorLogic.h"
#include "game/missions/props/EnemyBomb.h"
#include "game/missions/props/Fan.h"
#include "game/missions/props/Hamburger.h"
#include "game/missions/props/KeyController.h"
#include "game/missions/props/KungLaoPillar.h"
#include "game/missions/props/MayoController.h"
#include "game/missions/props/MedikitController.h"
#include "game/missions/props/MoneyController.h"
#include "game/missions/props/PillarBridge.h"
#include "game/missions/props/RedButton.h"
#include "game/missions/props/ResorteController.h"
#include "game/missions/props/TankGasolinController.h"
#include "game/missions/props/TpSurvival1.h"
#include "game/missions/props/Tree.h"
#include "game/missions/props/WaveController.h"
#include "game/missions/props/ZombieSFX.h"

namespace game {

// Adding a prop to this list takes both its include above and a call here. MoneyController, for
// example, then becomes known by that name with the fields Amount and MoneyClaimAS, while
// TankGasolinController enters its name alone.
void RegisterPropGameTypes() {
    // Held by reference so that the entries land in the shared registry and not in a local copy.
    auto& registry = eng::TypeRegistry::Global();
    KeyController::Register(registry);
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
    Billboard::Register(registry);
    BounceObject::Register(registry);
    ZombieSFX::Register(registry);
    DoorLogic::Register(registry);
    Hamburger::Register(registry);
    Destination::Register(registry);
    ResorteController::Register(registry);
    TpSurvival1::Register(registry);
    BombRemoteControlDestination::Register(registry);
}

} // namespace game
