#include "game/GameTypes.h"

#include "game/arena/ArenaGameTypes.h"
#include "game/bosses/BossGameTypes.h"
#include "game/core/CoreGameTypes.h"
#include "game/enemies/legacy/LegacyEnemyGameTypes.h"
#include "game/enemies/EnemyGameTypes.h"
#include "game/enemies/HazardGameTypes.h"
#include "game/menus/MenuGameTypes.h"
#include "game/missions/HudGameTypes.h"
#include "game/missions/LevelGameTypes.h"
#include "game/missions/MissionGameTypes.h"
#include "game/missions/props/PropGameTypes.h"
#include "game/missions/legacy/LegacyFlowGameTypes.h"
#include "game/menus/ShopGameTypes.h"
#include "game/player/AvatarGameTypes.h"
#include "game/player/PlayerGameTypes.h"
#include "game/player/legacy/LegacyPlayerGameTypes.h"
#include "game/services/ServicesGameTypes.h"

namespace game {

void RegisterGameTypes() {
    // Each subsystem adds its registration function here as it lands.
    RegisterCoreGameTypes();
    RegisterPlayerGameTypes();
    RegisterAvatarGameTypes();
    RegisterLegacyPlayerGameTypes();
    RegisterServicesGameTypes();
    RegisterMenuGameTypes();
    RegisterLegacyEnemyGameTypes();
    RegisterEnemyGameTypes();
    RegisterHazardGameTypes();
    RegisterBossGameTypes();
    RegisterHudGameTypes();
    RegisterLevelGameTypes();
    RegisterMissionGameTypes();
    RegisterPropGameTypes();
    RegisterLegacyFlowGameTypes();
    RegisterShopGameTypes();
    RegisterArenaGameTypes();
}

} // namespace game
