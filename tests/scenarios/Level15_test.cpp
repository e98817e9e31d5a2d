// Level 15, the sky road, played from its content files by the autopilot: the door at the end of the
// road wins (the designer's reward, then 500 on a replay); driving off the road falls into the kill
// zone and loses.
#include <string>

#include "engine/core/World.h"
#include "game/missions/Level15Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level15test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// The tests steer the player to two different places: the door, which wins, and a point beside the
// road, which loses. The winning test follows the order of events after the door, with the banner
// first and the tick and panel 2.5 s later, then replays the level in the same session to get the
// replay's reward. The losing test starts from a fresh session and checks that the loss is counted
// once and that no completion is saved.
constexpr int kLevel15 = 16;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kObjective = "Don't fall, go to the door at the end of the road";

TEST(Level15, TheDoorAtTheEndOfTheRoadWinsPaysTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel15));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level15Controller>();
    ASSERT_TRUE(mission);
    // No enemies are in the goals; the whole run is the click on Start and the way to the door.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Reach("Door", 1.f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 0/1");
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->hasWon; }, 120.f, "the door"));
    // The door's moment, from which the panel is due at 2.5 s. The banner has already changed by
    // now, while the tick has not.
    const double target = world.time().time;
    EXPECT_EQ(session.Text(kBanner), kObjective + " 1/1");
    EXPECT_FALSE(session.Active("Rig/HUD/Mission/CheckMark")) << "the tick comes with the win panel";
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));

    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "300");
    // 100 + 300 = 400 on disk after the first win, and 900 once the replay has paid its 500.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300);
    EXPECT_EQ(session.IntOnDisk("Done Level 15"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 16"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 16);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    // Launched in the same session, so that the completion saved above makes this a replay; a new
    // session would not test the second reward.
    ASSERT_TRUE(session.Launch(kLevel15, 2));
    testsupport::AutopilotSettings other;
    other.seed = 2;
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::Reach("Door", 1.f)}, other);
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 120.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300 + 500);
}

TEST(Level15, DrivingOffTheRoadLosesThroughTheKillZoneOnce) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel15));
    // The point lies to the side of the road and serves only as a direction. The wait ends with
    // the lose panel, so the player never has to arrive within the 0.5 radius.
    testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::ReachPoint({-9.f, 0.f, 8.f}, 0.5f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 30.f, "the lose panel"));
    // The world runs on for 2 s after the loss, which gives further contacts with the zone time to
    // be counted if they were going to be.
    pilot.RunUntil([] { return false; }, 2.f, "the fall after the loss");
    // The player is no longer in the world after the fall, so nothing below may look him up.
    EXPECT_FALSE(session.world().FindWithTag("Player"));
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1) << "one loss however often the zone is touched";
    // A loss pays as well: 60 on top of the starting 100. Counted twice, it would leave 220.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 60);
    EXPECT_FALSE(session.Active(kWinPanel));
    // The keys must be absent, not merely zero: a lost run writes neither the completion nor the
    // next level's unlock.
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 15"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Level 16"));
}

} // namespace
} // namespace level15test
