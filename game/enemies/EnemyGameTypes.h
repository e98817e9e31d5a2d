#pragma once

namespace game {

// Registers the foot soldiers, their rocket, hit flash, body halves and animation-event relay.
void RegisterEnemyGameTypes();

} // namespace game
