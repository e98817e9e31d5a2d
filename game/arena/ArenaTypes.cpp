/*
 * Passes one registry to the static Register function of each arena component, which adds its own
 * names, fields and methods to it. A new arena component needs its include and its own call here,
 * or this function will not make it known.
 */
#include "game/arena/ArenaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/arena/EndPVPPanel.h"
#include "game/arena/FakePlayer.h"
#include "game/arena/FindMatchPopUp.h"
#include "game/arena/MedkitSpawner.h"
#include "game/arena/PVPLevel.h"
#include "game/arena/PVPManager.h"
#include "game/arena/PlayerInfo.h"
#include "game/arena/PortalManager.h"
#include "game/arena/SpectatorController.h"
#include "game/arena/teleporter.h"

namespace game {

void RegisterArenaTypes(eng::TypeRegistry& registry) {
    PlayerInfo::Register(registry);
    PVPLevel::Register(registry);
    SpectatorController::Register(registry);
    PVPManager::Register(registry);
    FakePlayer::Register(registry);
    MedkitSpawner::Register(registry);
    PortalManager::Register(registry);
    teleporter::Register(registry);
    FindMatchPopUp::Register(registry);
    EndPVPPanel::Register(registry);
}

} // namespace game
