#pragma once

namespace game {

// Registers every component type of the game with the engine's type registry. Called once at start
// (and by tests); safe to call again.
void RegisterGameTypes();

} // namespace game
