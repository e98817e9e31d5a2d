#pragma once

namespace game {

// The in-level HUD and the touch camera.
void RegisterHudGameTypes();

} // namespace game
