#include "game/GameTypes.h"

namespace game {

void RegisterGameTypes() {
    // Each subsystem adds its registration function here as it lands.
}

} // namespace game
