#pragma once

namespace game {
// The avatar assembly, its wheelchair visuals and the bus of the bus levels.
void RegisterAvatarGameTypes();
} // namespace game
