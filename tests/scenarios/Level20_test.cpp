// Level 20, the labyrinth, played from its content files by the autopilot: the door out wins; standing
// in the stalker's reach loses. Whichever comes first ends the level, and the other does nothing.
#include <string>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/nav/NavMeshWorld.h"
#include "game/bosses/BackroomMonster.h"
#include "game/missions/BackroomController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level20test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Scene index of level 20, one above the level number.
constexpr int kLevel20 = 21;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kObjective = "Don't let strangers find you, find your way out of this labyrinth";

// Measures the maze first, then walks out, and calls the loss by hand in the gap between the door
// and the win panel. The saved values afterwards must show a plain win, and a second launch on
// that data pays the replay sum.
TEST(Level20, TheWayOutWinsPaysTheRewardThenFiveHundredAndALateCatchDoesNothing) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel20));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<BackroomController>();
    ASSERT_TRUE(mission);
    // a maze: the way out on the stalker's navigation mesh is far longer than the straight line
    const eng::vec3 from = world.Find("Rig/Player")->transform().Position();
    const eng::vec3 to = world.Find("Exit")->transform().Position();
    const eng::NavPath way = world.GetModule<eng::NavMeshWorld>().CalculatePath(from, to);
    // The length below has a meaning only for a path that gets to the exit; one that stops short
    // would be measured too small.
    ASSERT_EQ(way.status, eng::NavPathStatus::Complete);
    float length = 0.f;
    // Adds up the legs between neighbouring corners, starting at the second one. Corners (0,0,0),
    // (3,0,0), (3,0,4) give 3 + 4 = 7 against a straight 5, which passes the factor 1.3 because 7
    // is more than 6.5. With fewer than two corners the length stays 0 and the check fails.
    for (size_t i = 1; i < way.corners.size(); ++i) length += glm::length(way.corners[i] - way.corners[i - 1]);
    EXPECT_GT(length, 1.3f * glm::length(to - from));

    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Reach("Exit", 0.8f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), kObjective + std::string(" 0/1"));
    // The flag is set by a loss as well, as the other test shows, so it is the 1/1 on the banner
    // that proves the door was reached.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->hasEndGame; }, 180.f, "the way out"));
    EXPECT_EQ(session.Text(kBanner), kObjective + std::string(" 1/1"));

    // Has to come before the win panel opens: the level is already decided, but its ending is
    // still running.
    mission->Lose();   // the stalker's catch, after the door
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_FALSE(session.Active(kLosePanel));
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "300");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300);
    EXPECT_EQ(session.IntOnDisk("Done Level 20"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 21"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 21);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    // Accepts zero or a negative answer, so it holds however a counter that was never raised is
    // reported.
    EXPECT_LE(LevelSession::Progress("DeathTime"), 0) << "no loss counted";
    EXPECT_TRUE(world.FindObjectOfType<BackroomMonster>()->isGameEnded) << "the win panel stilled the stalker";

    ASSERT_TRUE(session.Launch(kLevel20, 2));
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::Reach("Exit", 0.8f)});
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // 100 + 300 + 500 = 900; the refused loss has added no consolation.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300 + 500);
}

// The reverse order of the test above: the catch ends the level, then the win is called by hand
// and must leave no panel, no progress and no coins.
TEST(Level20, TheStalkersCatchLosesOnceAndTheDoorAfterItWinsNothing) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel20));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<BackroomController>();
    // The pilot seeks the stalker out instead of waiting for it, stops within 1.2 units and stays
    // there, so the catch does not depend on the stalker finding its way.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Reach("Stalker", 1.2f),
                                         Goal::StandStill("standing in its reach")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 120.f, "the lose panel"));
    EXPECT_TRUE(mission->hasEndGame);
    // Player and stalker stay close together for five more seconds, enough for a second catch to
    // show in the death count or the coins.
    pilot.RunUntil([] { return false; }, 5.f, "the stalker after the catch");
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1) << "one loss";
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 50);

    mission->Win();   // the door, reached after the catch
    // A win would need time to bring up its panel, so checking right after the call would prove
    // little.
    pilot.RunUntil([] { return false; }, 4.f, "an end routine, were there one");
    EXPECT_FALSE(session.Active(kWinPanel));
    EXPECT_EQ(session.Text(kBanner), kObjective + std::string(" 0/1"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 20"));
    // Still 150, the same as before the late win.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 50);
}

} // namespace
} // namespace level20test
