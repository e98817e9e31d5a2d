#pragma once
// Classes the bosses reach by registered name because this subsystem cannot name them yet: each name is
// declared once, here.
#include <string_view>

namespace boss_calls {
// level controllers and their no-argument reports
inline constexpr std::string_view Level2Controller = "Level2Controller";
inline constexpr std::string_view DoneMission = "DoneMission";
inline constexpr std::string_view BackroomController = "BackroomController";
inline constexpr std::string_view Lose = "Lose";

// bosses followed by the bars and captions, and the float field that holds their health
inline constexpr std::string_view HatBoss = "HatBoss";
inline constexpr std::string_view MotocierraBoss = "MotocierraBoss";
inline constexpr std::string_view WheelChairBoss = "WheelChairBoss";
inline constexpr std::string_view SuSController = "SuSController";
inline constexpr std::string_view SusControllerFaseDos = "SusControllerFaseDos";
inline constexpr std::string_view health = "health";
} // namespace boss_calls
