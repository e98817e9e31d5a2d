// Level 14, the red-wall canyon, played from its content files by the autopilot with the thrown bomb:
// ten walls down win it, with the closing banner at 10/10 (the designer's reward, then 500 on a
// replay). A wall that falls after the win still counts on the banner and wins nothing more.
#include <string>

#include "engine/core/World.h"
#include "game/missions/Level14Controller.h"
#include "game/missions/props/BreakableWall.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level14test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// A single pilot throws at the walls from start to win, and the test halts it at nine and at ten
// to see the count on both sides of the target. An extra wall is then broken by a direct call, to
// show that counting goes on while the win and its payment happen once. The replay comes last, in
// the same session, because its reward depends on the win already saved. Both launches have to
// reach the tenth wall by bombs alone.
constexpr int kLevel14 = 15;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kObjective = "The obstacles ahead are red walls, smash them with a powerful bomb";

TEST(Level14, TenWallsBombedWinWithTheClosingBannerPayTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel14));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level14Controller>();
    ASSERT_TRUE(mission);

    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll("Shootable")}, testsupport::story::WallBomber(1));
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 0/10");
    // Read straight away and through a reference into the player's own list, so it is not for use
    // after the next launch.
    const auto& loadout = world.FindWithTag("Player")->GetComponent<PlayerController>()->unlockedEquipmentList;
    ASSERT_FALSE(loadout.empty());
    EXPECT_EQ(loadout.front(), "Bomb") << "the bomb in the first slot";
    // One wall short of the target, the banner must read 9/10 and the win must still be open. The
    // pilot keeps its goals, so the next wait carries on with the tenth wall.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->killedNumber == 9; }, 150.f, "the ninth wall"));
    EXPECT_EQ(session.Text(kBanner), kObjective + " 9/10");
    EXPECT_FALSE(mission->hasWon);
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->hasWon; }, 30.f, "the tenth wall"));
    const double target = world.time().time;
    // The win stops the wait at once, so a count above 10 here would mean that several walls fell
    // together.
    EXPECT_EQ(mission->killedNumber, 10) << "one wall to a bomb";
    EXPECT_EQ(session.Text(kBanner), kObjective + " 10/10");
    // The wall has to be standing still, as it is the one broken by hand after the win.
    EXPECT_TRUE(world.Find("Wall 11")) << "the canyon holds more walls than the count asks for";
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    // The tolerance allows for the panel being noticed a few steps late: at 60 steps a second,
    // 0.05 s is three steps.
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark")) << "ticked with the win panel";

    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "300");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300);
    EXPECT_EQ(session.IntOnDisk("Done Level 14"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 15"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 15);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);

    // A wall brought down after the win: the explosion's receiver counts it as any other.
    world.Find("Wall 11")->GetComponent<BreakableWall>()->ExplodeWall();
    // A second win would need 2.5 s to open its panel and pay, so 4 s is long enough for it to
    // show in the coins and the event count.
    pilot.RunUntil([] { return false; }, 4.f, "an end that must not come twice");
    // The count has no upper stop: the eleventh wall takes it from 10 to 11, and the banner
    // follows with 11/10.
    EXPECT_EQ(mission->killedNumber, 11);
    EXPECT_EQ(session.Text(kBanner), kObjective + " 11/10") << "the banner counts on past the target";
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300) << "paid once";
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel14, 2));
    // Set at launch from the saved win, before a single wall has been hit.
    EXPECT_EQ(session.world().FindObjectOfType<Level14Controller>()->CoinReward, 500);
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::KillAll("Shootable")}, testsupport::story::WallBomber(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // 400 from the first run plus 500 makes 900; the eleventh wall added nothing.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300 + 500);
}

} // namespace
} // namespace level14test
