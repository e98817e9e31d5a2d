#pragma once
// The level's own classes that the player and the attacks reach by name until those classes are in the
// game, each declared once with the parameters it takes. The damage operations the props take are declared with the target lists (game/player/DamageOps.h).
#include "engine/core/ByName.h"

namespace level_calls {

// the prop the player presses by driving into it
inline constexpr eng::TypeName RedButton{"RedButton"};
inline constexpr eng::MethodName<> Press{"Press"};

// props the attacks break
inline constexpr eng::TypeName Tree{"Tree"};
inline constexpr eng::TypeName ControladorBarril{"ControladorBarril"};
inline constexpr eng::TypeName BreakableWall{"BreakableWall"};

// the whack-a-mole target, which scores only while it is up
inline constexpr eng::TypeName Mouse{"Mouse"};
inline constexpr eng::FieldName<bool> isHiding{"isHiding"};

inline constexpr eng::NamedUse kUses[] = {
    eng::Use(RedButton, Press),
    eng::Use(Mouse, isHiding),
};

} // namespace level_calls
