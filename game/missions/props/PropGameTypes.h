#pragma once

namespace game {
// The level props: pickups, hazards, destructible props, the wave gate and the decoration.
void RegisterPropGameTypes();
} // namespace game
