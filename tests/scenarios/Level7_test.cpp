// Level 7, the minefield, played from its content files by the autopilot: the destination wins the bomb
// remote control; its panel's claim opens the win panel, which pays the designer's reward on the first
// win and 500 on a replay. Driving off the trail loses the level through the chasm's kill zone.
#include <string>

#include "engine/core/World.h"
#include "game/missions/Level7Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level7test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Drives the minefield to its destination twice in one session, and off the trail in another. The
// first run is taken apart into stages, from the target reached to the unlock panel, the claim and
// the win panel, to show what is stored or paid at each one. The replay goes through with a single
// list of goals and checks only the outcome. Coins and unlock counters carry over between the two
// runs.
constexpr int kLevel7 = 8;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";

TEST(Level7, TheDestinationWinsTheRemoteAndTheClaimPaysTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel7));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level7Controller>();
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Reach("Final Destination", 1.f)});
    // Stopping at hasWon, ahead of any panel, lets the banner and the unlock be checked at the
    // target and gives the starting point for the delay.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->hasWon; }, 150.f, "the destination"));
    const double target = world.time().time;
    EXPECT_EQ(session.Text(kBanner), "Pay attention to your wheelsteps and move towards the final destination 1/1");
    EXPECT_TRUE(eng::Preferences::Shared().HasKey("Unlocked Bomb remote control"));
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
    EXPECT_EQ(LevelSession::Progress("UnlockBombRemoteControl"), 1);

    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 5.f, "the unlock panel"));
    // Game time from the target to the panel, allowed to differ from 2.5 s by three frames at 60 a
    // second.
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    EXPECT_EQ(eng::Preferences::Shared().GetInt("PLAYER_COIN", 100), 100) << "nothing paid before the claim";
    // Reach was the last goal, so nothing clicks the claim during this second and the win panel
    // has to stay closed.
    pilot.RunUntil([] { return false; }, 1.f, "the panel held open");
    EXPECT_FALSE(session.Active(kWinPanel)) << "the win panel waits for the claim";
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    // The shown amount counts up, so it is read two seconds after the panel opens.
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");

    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "300");
    // Unlike the bus level, where the first win pays 0, the unlock here comes on top of the coins:
    // 100 becomes 400.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300) << "the designer's reward on a first win too";
    EXPECT_EQ(session.IntOnDisk("Done Level 7"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 8"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Bomb remote control"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 8);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel7, 2));
    testsupport::AutopilotSettings other;
    other.seed = 2;
    // The claim is already in the list, so its click has to wait out the delay until the unlock
    // panel opens.
    testsupport::Autopilot replay(session.world(),
                                  {Goal::Click(kStart), Goal::Reach("Final Destination", 4.f), Goal::Click(kUnlock + "/Card/Claim")}, other);
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 150.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // Both wins add to the same balance: 100, then 400, then 900.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300 + 500);
    EXPECT_EQ(LevelSession::Progress("UnlockBombRemoteControl"), 1) << "unlocked once";
}

TEST(Level7, DrivingOffTheTrailLosesThroughTheKillZoneOnce) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel7));
    // The point lies to the side of the trail and serves only to steer the player over the edge;
    // the test waits for the lose panel, not for the arrival.
    testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::ReachPoint({8.f, 0.f, -38.f}, 0.5f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 30.f, "the lose panel"));
    // The level keeps running after the loss, so a second touch of the zone would have time to
    // raise the death count or pay the consolation again.
    pilot.RunUntil([] { return false; }, 2.f, "the fall after the loss");
    EXPECT_FALSE(session.world().FindWithTag("Player"));
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1) << "one loss however often the zone is touched";
    // A single consolation of 60 makes 160; paid twice, it would read 220.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 60);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 7"));
    // A loss must leave no trace of the win, neither the level marked done nor the remote
    // unlocked.
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Bomb remote control"));
}

} // namespace
} // namespace level7test
