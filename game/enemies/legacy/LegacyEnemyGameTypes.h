#pragma once

namespace game {
// The older layer's foot soldiers, their car, missiles and small companions.
void RegisterLegacyEnemyGameTypes();
} // namespace game
