/*
 * When its scene starts, asks the TolvoBridge instance for an app-open advert; without an instance
 * it does nothing.
 */
#include "game/services/CheckAOA.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/TolvoBridge.h"

namespace game {

void CheckAOA::OnStart() {
    if (TolvoBridge* facade = TolvoBridge::instance.Get()) facade->ShowAppOpen();
}

void CheckAOA::Register(eng::TypeRegistry& registry) {
    registry.Add<CheckAOA>("CheckAOA");
}

} // namespace game
