#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/bosses/BossTypes.h"
#include "game/core/CoreGameTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/menus/MenuGameTypes.h"
#include "game/missions/MissionTypes.h"
#include "game/menus/ShopGameTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/services/ServiceTypes.h"

namespace game {

void RegisterGameTypes() {
    auto& registry = eng::TypeRegistry::Global();
    RegisterCoreGameTypes();
    RegisterPlayerTypes(registry);
    RegisterServiceTypes(registry);
    RegisterMenuGameTypes();
    RegisterEnemyTypes(registry);
    RegisterBossTypes(registry);
    RegisterMissionTypes(registry);
    RegisterShopGameTypes();
}

} // namespace game
