// Level 10, the old mill, played from its content files by the autopilot: the treasure chest wins and
// pays the designer's reward, 500 on a replay; a fan on the wall kills, and the chest wins nothing after.
#include <string>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/core/GameController.h"
#include "game/missions/Level10Controller.h"
#include "game/missions/props/TpCutscene.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level10test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Both tests drive a launched world with goal lists handed to an autopilot: each wait ends when
// its condition holds, and the checks then read live objects, panel text and saved values. The win
// test launches twice in one session, so the replay finds the first run's completion and coins,
// and its steps depend on that order. The number given to Launch is one above the level's number
// in the saved keys, 11 for "Done Level 10".
constexpr int kLevel10 = 11;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kChest = "Treasure Chest";

TEST(Level10, TheChestWinsThePanelPaysTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel10));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level10Controller>();
    ASSERT_TRUE(mission);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll(), Goal::Reach(kChest, 1.f)});
    // The banner is read just after the start, while the chest is still far off, so that 0/1 is
    // seen before the win turns it into 1/1.
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), "I once heard there was a treasure chest somewhere around here 0/1");
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->hasWon; }, 170.f, "the chest"));
    // Taken at the moment of the win, so the panel's delay can be measured from it: a win at 80.0
    // s must show the panel between 82.45 and 82.55 s.
    const double target = world.time().time;
    EXPECT_GT(target, 60.0) << "a hunt, not a step";
    EXPECT_EQ(session.Text(kBanner), "I once heard there was a treasure chest somewhere around here 1/1");
    EXPECT_TRUE(world.Find(kChest)->GetComponent<TpCutscene>()->hadWon);
    // The default of 100 stands in for a balance not yet written, so this holds until the first
    // payment.
    EXPECT_EQ(eng::Preferences::Shared().GetInt("PLAYER_COIN", 100), 100) << "paid with the win panel";

    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    // The condition never holds, so the pilot runs the full 2 s and the result is ignored. Read
    // sooner, the amount could still be counting.
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "300");
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300);
    EXPECT_EQ(session.IntOnDisk("Done Level 10"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 11"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 11);
    EXPECT_EQ(GameController::Instance->GetCurrentLevelIndex(), 10) << "the chest leaves the level where it is";
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel10, 2));
    testsupport::AutopilotSettings other;
    other.seed = 2;
    // The replay takes its world from the session again, because the reference above belongs to
    // the first launch.
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::KillAll(), Goal::Reach(kChest, 1.f)}, other);
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 170.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300 + 500);
}

TEST(Level10, AFanKillsAndTheChestWinsNothingAfter) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel10));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level10Controller>();
    // The goal has its own end condition, so RunGoals succeeds once the lose panel is up, whether
    // or not the fan's exact position was reached.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::GoUntil("Fans/Fan1/Fan", "the fan", [&] { return session.Active(kLosePanel); })});
    ASSERT_TRUE(pilot.RunGoals(30.f));
    pilot.RunUntil([] { return false; }, 2.f, "after the loss");

    mission->Win();   // the chest's call, had a body rolled on into it
    // Four seconds is longer than the 2.5 s between a win and its panel, so a win wrongly accepted
    // here would have shown by now.
    pilot.RunUntil([] { return false; }, 4.f, "a win panel that must not come");
    EXPECT_FALSE(mission->hasWon);
    EXPECT_FALSE(session.Active(kWinPanel));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 10"));
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1);
}

} // namespace
} // namespace level10test
