#pragma once

namespace game {

// Registers the menu panels and popups (daily reward, achievements, settings, profile). Safe to call again.
void RegisterMenuGameTypes();

} // namespace game
