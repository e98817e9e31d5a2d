#pragma once
// The bosses as the rest of the game reaches them by name: their registered names, the animation
// events the model relay hands them, and the impact point of the melee effect; and the classes the
// bosses themselves reach by name. The damage operations they take are declared with the target lists
// (game/player/DamageOps.h).
#include <string_view>

#include "engine/core/ByName.h"

namespace bosses {

inline constexpr eng::TypeName SuSController{"SuSController"};                 // the final boss, first form
inline constexpr eng::TypeName SusControllerFaseDos{"SusControllerFaseDos"};   // and second

// animation events of the boss models
inline constexpr eng::MethodName<> DealDamage{"DealDamage"};

// where the player's melee attack puts its effect on the bosses that have one
inline constexpr eng::FieldName<eng::ObjectRef> ImpactPos{"ImpactPos"};

inline constexpr eng::NamedUse kUses[] = {
    eng::Use(SuSController, DealDamage),    eng::Use(SusControllerFaseDos, DealDamage),
};

} // namespace bosses

// What the bosses reach by registered name: the bosses the bars and captions follow and the float
// field that holds their health.
namespace boss_calls {
inline constexpr std::string_view SuSController = "SuSController";
inline constexpr std::string_view SusControllerFaseDos = "SusControllerFaseDos";
inline constexpr std::string_view health = "health";
} // namespace boss_calls
