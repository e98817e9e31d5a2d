#pragma once

namespace game {
// The enemy projectiles and vehicle hazards.
void RegisterHazardGameTypes();
} // namespace game
