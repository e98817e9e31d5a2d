#pragma once

namespace game {
// The arena: the match manager, its variants and identities, the bots, medkits and portals, matchmaking
// and the result board.
void RegisterArenaGameTypes();
} // namespace game
