#pragma once
// The bosses as the rest of the game reaches them by name: their registered names, the animation
// events the model relay hands them, and the impact point of the melee effect; and the classes the
// bosses themselves reach by name. The damage operations they take are declared with the target lists
// (game/player/DamageOps.h).
#include <string_view>

#include "engine/core/ByName.h"

namespace bosses {

inline constexpr eng::TypeName HatBoss{"HatBoss"};
inline constexpr eng::TypeName MotocierraBoss{"MotocierraBoss"};               // the chainsaw boss
inline constexpr eng::TypeName WheelChairBoss{"WheelChairBoss"};

// animation events of the boss models
inline constexpr eng::MethodName<> DealDamage{"DealDamage"};
inline constexpr eng::MethodName<> ThrowHat{"ThrowHat"};
inline constexpr eng::MethodName<> Shoot{"Shoot"};

// where the player's melee attack puts its effect on the bosses that have one
inline constexpr eng::FieldName<eng::ObjectRef> ImpactPos{"ImpactPos"};

inline constexpr eng::NamedUse kUses[] = {
    eng::Use(HatBoss, ThrowHat),            eng::Use(HatBoss, Shoot),
    eng::Use(MotocierraBoss, DealDamage),
    eng::Use(HatBoss, ImpactPos),           eng::Use(MotocierraBoss, ImpactPos),
    eng::Use(WheelChairBoss, ImpactPos),
};

} // namespace bosses

// What the bosses reach by registered name: the labyrinth's controller and its report, the
// bosses the bars and captions follow and the float field that holds their health.
namespace boss_calls {
inline constexpr std::string_view BackroomController = "BackroomController";
inline constexpr std::string_view Lose = "Lose";

inline constexpr std::string_view HatBoss = "HatBoss";
inline constexpr std::string_view MotocierraBoss = "MotocierraBoss";
inline constexpr std::string_view WheelChairBoss = "WheelChairBoss";
inline constexpr std::string_view health = "health";

inline constexpr eng::NamedUse kUses[] = {
    eng::Use(eng::TypeName{BackroomController}, eng::MethodName<>{Lose}),
    eng::Use(eng::TypeName{HatBoss}, eng::FieldName<float>{health}),
    eng::Use(eng::TypeName{MotocierraBoss}, eng::FieldName<float>{health}),
    eng::Use(eng::TypeName{WheelChairBoss}, eng::FieldName<float>{health}),
};
} // namespace boss_calls
