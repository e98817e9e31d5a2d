#pragma once
// The level classes that the props reach by name, each declared once with the parameters it takes: the
// mission controllers the props count on. The damage operations are declared with the target lists
// (game/player/DamageOps.h).
#include "engine/core/ByName.h"

namespace level_calls {

// the missions the props report to
inline constexpr eng::TypeName Level17Controller{"Level17Controller"};
inline constexpr eng::MethodName<> UpdateCutTreeNumber{"UpdateCutTreeNumber"};

inline constexpr eng::NamedUse kUses[] = {
    eng::Use(Level17Controller, UpdateCutTreeNumber),
};

} // namespace level_calls
