#pragma once
// Where the scenes sit in the build list (content/project.json): story level N is scene N + 1.
namespace build_index {
inline constexpr int kMenu = 1;
inline constexpr int kFirstLevel = 2;    // level 1
inline constexpr int kLastLevel = 22;    // level 21
inline constexpr int kTutorial = 23;
inline constexpr int kArena = 24;
inline constexpr int kFinalBossPhase1 = 25;   // reached with --scene only
inline constexpr int kFinalBossPhase2 = 26;   // ends the story as level 21 does
} // namespace build_index
