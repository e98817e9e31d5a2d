#pragma once

namespace game {

// Registers the component types of the game state and shared services, and the achievement content
// kind (content/config/achievements.json). Safe to call again.
void RegisterCoreGameTypes();

} // namespace game
