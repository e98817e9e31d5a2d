// Level 13, the three yards, played from its content files by the autopilot: each yard's soldiers down
// bring out a piece of the bomb and light the yard's portal, which shows the next yard alone. The third
// piece wins the bomb: nothing paid the first time (the bomb is the reward), 500 on a replay.
#include <string>

#include "engine/core/World.h"
#include "game/missions/Level13Controller.h"
#include "game/missions/props/WaveController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level13test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// The run is cut into stages by giving the pilot new goals: the first yard alone, then the other
// two together, then the claim. Between stages the test checks which yards are active and what the
// banner counts, since later goals would change both. A piece and its portal are two separate
// events, so they are waited for one after the other. The replay then runs the whole level from
// one list in the same session, over the unlock saved by the first win.
constexpr int kLevel13 = 14;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kObjective = "The most powerful weapon, collect all 3 of its pieces";

TEST(Level13, ThreePiecesFromThreeYardsWinTheBombPayNothingFirstThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel13));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level13Controller>();
    ASSERT_TRUE(mission);
    EXPECT_FALSE(session.Active("Waves/Wave2"));
    EXPECT_FALSE(session.Active("Waves/Wave1/Piece")) << "no piece while the yard's soldiers stand";

    testsupport::Autopilot pilot(world, {Goal::Click(kStart)});
    // Replaces the list from the constructor before the pilot has run at all, so the click on
    // Start has to be in it again. The lambda is called on the spot and only builds the list: the
    // click first, then the first yard's goals.
    pilot.SetGoals([&] {
        std::vector<Goal> goals{Goal::Click(kStart)};
        for (Goal& g : testsupport::story::Yard(*mission, 1)) goals.push_back(std::move(g));
        return goals;
    }());
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->collectedNumber == 1; }, 90.f, "the first piece"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 1/3");
    // The piece alone does not change the yard. The wave number moves on only through the portal,
    // which gets its own 30 s.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->CurrentWave == 2; }, 30.f, "the first portal"));
    EXPECT_FALSE(session.Active("Waves/Wave1")) << "only the area of wave 2 is shown";
    EXPECT_TRUE(session.Active("Waves/Wave2"));
    EXPECT_FALSE(session.Active("Waves/Wave3"));
    EXPECT_GT(pilot.Player()->transform().Position().x, 50.f) << "the portal moved the player to the second yard";

    // Yards 2 and 3 are joined in playing order into one list, so the pilot goes through the
    // second portal without stopping for checks.
    std::vector<Goal> rest;
    for (int wave = 2; wave <= 3; ++wave)
        for (Goal& g : testsupport::story::Yard(*mission, wave)) rest.push_back(std::move(g));
    pilot.SetGoals(std::move(rest));
    // The win is seen through endGame here, and the time of it starts the 2.5 s to the unlock
    // panel.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->endGame; }, 150.f, "the third piece"));
    const double target = world.time().time;
    EXPECT_EQ(mission->CurrentWave, 3);
    EXPECT_FALSE(session.Active("Waves/Wave2"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 3/3");
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    // This looks at the preferences in memory at the moment of the win; the same key is looked for
    // on disk after the claim.
    EXPECT_TRUE(eng::Preferences::Shared().HasKey("Unlocked Bomb"));
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
    EXPECT_EQ(LevelSession::Progress("UnlockBomb"), 1);

    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 5.f, "the unlock panel"));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    EXPECT_FALSE(session.Active(kWinPanel)) << "the win panel waits for the claim";
    // From here the only goal is the claim; the yards are done with.
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "a moment on the panel");
    // The second argument is what a missing key reads as, so the check holds both when no coins
    // were ever written and when 100 was.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN", 100), 100) << "the bomb is the whole reward of a first win";
    EXPECT_EQ(session.IntOnDisk("Done Level 13"), 1) << "the keys reach the disk with the win, coins or none";
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 14"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Bomb"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 14);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel13, 2));
    auto again = session.world().FindObjectOfType<Level13Controller>();
    testsupport::AutopilotSettings other;
    other.seed = 2;
    // The goals are built from the replay's own controller, as the first one belongs to the
    // earlier launch. No claim is set by hand in this run.
    testsupport::Autopilot replay(session.world(), testsupport::story::ThreeYards(*again), other);
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 240.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // 100 + 500 = 600 also confirms that the first win added nothing to the balance.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500);
    EXPECT_EQ(LevelSession::Progress("UnlockBomb"), 1) << "unlocked once";
}

} // namespace
} // namespace level13test
