#pragma once

namespace game {
// The older layer's player controllers, their companions, HUD texts, pickups and death screens.
void RegisterLegacyPlayerGameTypes();
} // namespace game
