#pragma once

namespace game {

// Registers the menu shell, its panels and popups (level select, equipment, daily reward, achievements,
// settings, profile) and the splash. Safe to call again.
void RegisterMenuGameTypes();

} // namespace game
