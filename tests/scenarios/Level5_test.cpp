// Level 5, the shooting range, played from its content files by the autopilot: three soldiers down by
// input wins it (the designer's reward, then 500 on a replay); driving into the soldiers and standing
// still loses it.
#include <string>

#include "engine/core/World.h"
#include "game/missions/Level5Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level5test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Runs the shooting range to a win and a replay, to a win with the pistol as the only attack, and
// to a loss. Each test starts its own session, gives the autopilot a list of goals and then checks
// the panels, the coins and the saved progress. The kill count read from the controller marks the
// moment of the win, from which the panel's delay is measured.
constexpr int kLevel5 = 6;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";

TEST(Level5, ThreeSoldiersDownWinsPaysTheRewardThenFiveHundredOnAReplay) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel5));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level5Controller>();
    ASSERT_TRUE(mission);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::Shooter(1));
    // Waiting for the kill count and not for the panel gives the exact moment the target was met,
    // which the delay below is measured from.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->killedNumber >= 3; }, 180.f, "the third kill"));
    const double target = world.time().time;
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark")) << "ticked at the target";
    // The tick must show at once and the panel must not; without this check a panel that opened
    // too early would only show up in the timing.
    EXPECT_FALSE(session.Active(kWinPanel));
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    // The tolerance of 0.05 s is three frames at 60 a second, enough for the step in which the
    // panel opens.
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05) << "2.5 s of game time after the target";

    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "200");
    EXPECT_EQ(session.IntOnDisk("Done Level 5"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 6"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 6);
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 200);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel5, 2));
    auto again = session.world().FindObjectOfType<Level5Controller>();
    // Checked before Start is clicked, so the replay's reward has to be chosen when the level
    // loads and not when it is won.
    EXPECT_EQ(again->CoinReward, 500) << "a replay's reward, from the start";
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::Shooter(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // The balance builds up over both runs: 100 at the start, 300 after the first win, 800 after
    // the replay.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 200 + 500);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1) << "a replay completes nothing new";
}

// The range as it is meant to be played: the forced pistol alone, from a few metres off, no blows.
TEST(Level5, ThePistolAloneTakesDownTheThreeTargets) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel5));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level5Controller>();
    ASSERT_TRUE(mission);
    testsupport::AutopilotSettings settings = testsupport::story::Shooter(3);
    // Without an attack key the blows are gone, and the list assigned below replaces the skills
    // Shooter set up, so the kills have to come from the one skill on key 1.
    settings.attackKey.clear();
    settings.attackRange = 7.f;
    settings.skills = {{"1", 9.f, 1, 1.1f}};
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, settings);
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel"));
    EXPECT_GE(mission->killedNumber, 3);
    ASSERT_TRUE(world.FindWithTag("Player")) << "the player lived through it";
}

TEST(Level5, StandingAmongTheSoldiersLosesWithTheConsolationAndNoProgress) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel5));
    // The goals run in order: start, drive in among the soldiers, then stay there. There is no
    // KillAll, so the player is left to be beaten.
    testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::ReachPoint({0.f, 0.f, 10.f}), Goal::StandStill()});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 120.f, "the lose panel"));
    // The soldiers go on for three more seconds so that a win triggered after the loss would have
    // time to open its panel; the win panel's delay is 2.5 s.
    pilot.RunUntil([] { return false; }, 3.f, "the soldiers after the loss");

    EXPECT_FALSE(session.world().FindWithTag("Player"));
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 40);
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1);
    EXPECT_FALSE(session.Active(kWinPanel)) << "kills after the loss win nothing";
    // The keys must be missing altogether; a stored 0 would fail as well.
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 5"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Level 6"));
}

} // namespace
} // namespace level5test
