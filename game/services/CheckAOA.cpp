#include "game/services/CheckAOA.h"

#include "game/services/TolvoBridge.h"

namespace game {

void CheckAOA::OnStart() {
    if (TolvoBridge* facade = TolvoBridge::instance.Get()) facade->ShowAppOpen();
}

} // namespace game
