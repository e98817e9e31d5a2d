#pragma once
// The two boss fields read by name, on whichever boss is at hand: the impact point of the player's
// melee effect and the health a polling slider shows. Every boss registers them under these names.
#include <string_view>

#include "engine/core/ByName.h"

namespace bosses {
// where the player's melee attack puts its effect on the bosses that have one
inline constexpr eng::FieldName<eng::ObjectRef> ImpactPos{"ImpactPos"};
} // namespace bosses

namespace boss_calls {
inline constexpr std::string_view health = "health";
} // namespace boss_calls
