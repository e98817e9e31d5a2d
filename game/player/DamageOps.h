#pragma once
// The operations the target lists call by name on the receivers that have no class here (the bosses,
// the whack-a-mole target, the arena bot), with the parameters those receivers declare; such
// a receiver registers these operations under these names. The receivers' names are declared with the
// rest of their calls: game/bosses/BossCalls.h.
#include "engine/core/ByName.h"

namespace damage_ops {

inline constexpr eng::MethodName<int> TakeDamage{"TakeDamage"};
inline constexpr eng::MethodName<float> TakeDamageByHit{"TakeDamageByHit"};
inline constexpr eng::MethodName<int> TakeDamageByHitInt{"TakeDamageByHit"};   // AutoAtaque
inline constexpr eng::MethodName<float> StunByPedo{"StunByPedo"};              // seconds

} // namespace damage_ops
