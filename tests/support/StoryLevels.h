#pragma once
// How the autopilot wins each story level, from its briefing to its win panel: the settings and goals the
// levels' own tests play, and the run of the whole story plays them one after another.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/Autopilot.h"
#include "support/LevelSession.h"

class Level13Controller;

namespace testsupport::story {

inline constexpr int kTutorial = 0;        // the tutorial's place among the story's levels
inline constexpr int kLastLevel = 21;

// The scene of level N (the tutorial is 0).
[[nodiscard]] int BuildIndexOf(int level);
// Where the level's briefing, panels and HUD hang: the bus levels have no rig.
[[nodiscard]] std::string Ui(int level);
[[nodiscard]] inline std::string StartButton(int level) { return Ui(level) + "Briefing/Panel/Card/Start"; }
[[nodiscard]] inline std::string WinPanel(int level) { return Ui(level) + "Panels/Win"; }
[[nodiscard]] inline std::string UnlockPanel(int level) { return Ui(level) + "Panels/Unlock"; }
[[nodiscard]] inline std::string Claim(int level) { return UnlockPanel(level) + "/Card/Claim"; }

// The players the levels need.
AutopilotSettings Batter(uint64_t seed);        // level 3: only the bat, only at a mole that is out
AutopilotSettings Driver(uint64_t seed);        // the bus of level 4: no attack, it only dodges
AutopilotSettings Shooter(uint64_t seed);       // level 5: the pistol in the first slot beside the melee
AutopilotSettings RemoteBomber(uint64_t seed);  // level 8: only the remote bomb's kills count
AutopilotSettings HatThrower(uint64_t seed);    // level 12's poles: the hat thrown, no melee
AutopilotSettings HatFighter(uint64_t seed);    // level 12's guards: melee, the hat too up close
AutopilotSettings WallBomber(uint64_t seed);    // level 14: the bomb thrown at the wall ahead
AutopilotSettings Lumberjack(uint64_t seed);    // level 17: only the saw fells a tree
AutopilotSettings Gunner(uint64_t seed);        // the bus of level 18: lined up with the car, firing
AutopilotSettings Farter(uint64_t seed);        // the bosses of levels 11 and 16: the fart holds them off

// Level 4: steps until `done`, the bus dodging the shells through the on-screen joystick all the while.
testing::AssertionResult Dodge(eng::World& world, Autopilot& pilot, const std::function<bool()>& done, float seconds,
                               const char* what);
// Level 3: a mole that is out of its hole.
[[nodiscard]] bool MoleOut(const eng::GameObject& o);
// Level 13, one yard: its soldiers, its piece (out once the yard's gate sees them gone), then (but in the
// last yard) through its portal.
std::vector<Goal> Yard(Level13Controller& mission, int wave);
// Level 13: the three yards in turn (their soldiers, their piece, their portal), then the claim.
std::vector<Goal> ThreeYards(Level13Controller& mission);

// Plays the loaded level from its briefing until its win panel is open, an unlock panel claimed on the way.
testing::AssertionResult PlayToTheWinPanel(LevelSession& session, int level, uint64_t seed);

} // namespace testsupport::story
