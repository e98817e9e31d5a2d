/*
 * Passes one registry to the Register method of every services component, so that each class
 * describes its own fields and methods. Only the corner enum is described here, because it belongs
 * to no class.
 */
#include "game/services/ServiceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AdsApplovinManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/CheckAOA.h"
#include "game/services/CheckNetwork.h"
#include "game/services/CheckTimeFirstGame.h"
#include "game/services/GDPRScript.h"
#include "game/services/GameLoaderStart.h"
#include "game/services/HiddenBanner.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/PelWebRequests.h"
#include "game/services/PromotionManager.h"
#include "game/services/ShowBanner.h"
#include "game/services/TolvoBridge.h"
#include "game/services/VideoCode.h"

namespace game {

void RegisterServiceTypes(eng::TypeRegistry& registry) {
    // The numbers repeat those of the enum's declaration, for example TopRight is 2 in both, so
    // the two must change together. PromotionManager's position field has this type.
    registry.AddEnum<CrossPromotionPosition>({{"TopLeft", 0}, {"BottomLeft", 1}, {"TopRight", 2}, {"BottomRight", 3}});
    AdsManager::Register(registry);
    AdsApplovinManager::Register(registry);
    AnalyticsManager::Register(registry);
    GDPRScript::Register(registry);
    // A new services component needs its own line in this list, or this function will not make it
    // known to the registry.
    PromotionManager::Register(registry);
    TolvoBridge::Register(registry);
    ApplovinBridge::Register(registry);
    CheckTimeFirstGame::Register(registry);
    GameLoaderStart::Register(registry);
    CheckNetwork::Register(registry);
    MainThreadDispatcher::Register(registry);
    ShowBanner::Register(registry);
    HiddenBanner::Register(registry);
    CheckAOA::Register(registry);
    PelWebRequests::Register(registry);
    VideoCode::Register(registry);
}

} // namespace game
