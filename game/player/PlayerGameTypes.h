#pragma once

namespace game {

// Registers the player's component types (controller, time-stop hub, hit flash). Safe to call again.
void RegisterPlayerGameTypes();

} // namespace game
