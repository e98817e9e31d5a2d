#pragma once

namespace eng {
class TypeRegistry;
}

namespace game {

// The player subsystem's component types: the player, its equipment and avatar, the bus, and the older
// chapters' heroes and their companions.
void RegisterPlayerTypes(eng::TypeRegistry& registry);

} // namespace game
