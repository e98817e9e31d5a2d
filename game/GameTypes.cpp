#include "game/GameTypes.h"

#include "game/core/CoreGameTypes.h"

namespace game {

void RegisterGameTypes() {
    // Each subsystem adds its registration function here as it lands.
    RegisterCoreGameTypes();
}

} // namespace game
