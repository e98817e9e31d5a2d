#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The arena: the match manager, its variants and identities, the bots, medkits and portals, matchmaking
// and the result board.
void RegisterArenaTypes(eng::TypeRegistry& registry);

} // namespace game
