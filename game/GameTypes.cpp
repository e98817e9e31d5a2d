/*
 * Hands the engine's one global type registry to each area's own registration function in turn,
 * core first and arena last. The areas keep their own lists, so a new component type is added
 * there, not here.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/arena/ArenaTypes.h"
#include "game/bosses/BossTypes.h"
#include "game/core/CoreTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/menus/MenuTypes.h"
#include "game/missions/MissionTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/services/ServiceTypes.h"

namespace game {

void RegisterGameTypes() {
    auto& registry = eng::TypeRegistry::Global();
    RegisterCoreTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterServiceTypes(registry);
    RegisterMenuTypes(registry);
    RegisterEnemyTypes(registry);
    RegisterBossTypes(registry);
    RegisterMissionTypes(registry);
    RegisterArenaTypes(registry);
}

} // namespace game
