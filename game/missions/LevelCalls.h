#pragma once
// The level classes that the props reach by name, each declared once with the parameters it takes: the
// mission controllers the props count on. The damage operations are declared with the target lists
// (game/player/DamageOps.h).
#include "engine/core/ByName.h"

namespace level_calls {

// the missions the props and the bosses report to
inline constexpr eng::TypeName Level12Controller{"Level12Controller"};
inline constexpr eng::MethodName<> UpdateBrokenPillarNumber{"UpdateBrokenPillarNumber"};
inline constexpr eng::TypeName Level14Controller{"Level14Controller"};
inline constexpr eng::MethodName<> DestroyWall{"DestroyWall"};
inline constexpr eng::TypeName Level17Controller{"Level17Controller"};
inline constexpr eng::MethodName<> UpdateCutTreeNumber{"UpdateCutTreeNumber"};

// the wave level's controller, which the arena's portal also serves
inline constexpr eng::TypeName Level13Controller{"Level13Controller"};
inline constexpr eng::MethodName<int> ChangWave{"ChangWave"};

// the last level's mission, which the final boss's second phase completes
inline constexpr eng::TypeName Level21Controller{"Level21Controller"};
inline constexpr eng::MethodName<> DoneMission{"DoneMission"};

inline constexpr eng::NamedUse kUses[] = {
    eng::Use(Level12Controller, UpdateBrokenPillarNumber),
    eng::Use(Level14Controller, DestroyWall),
    eng::Use(Level17Controller, UpdateCutTreeNumber),
    eng::Use(Level13Controller, ChangWave),
    eng::Use(Level21Controller, DoneMission),
};

} // namespace level_calls
