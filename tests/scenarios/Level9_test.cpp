// Level 9, the house under siege, played from its content files by the autopilot: holding out for 90 s
// wins the clock; its panel's claim opens the win panel, which pays nothing on the first win and 500 on
// a replay. Falling to the soldiers stops the banner's clock and every spawner of the house.
#include <string>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/core/GameController.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/spawnerBazooka.h"
#include "game/missions/Level9Controller.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level9test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Both tests take readings at a turning point, play on, and compare. The first follows the win
// from the full clock to the unlock panel, the claim and the win panel, then relaunches in the
// same session for the replay. The second lets the player fall and plays past the moment when the
// win would have come. Two helpers read the spawners of both lists together, so a check covers the
// soldiers and the rocketeers at once.
constexpr int kLevel9 = 10;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";
// The trailing space belongs to the text, because the clock's digits are appended to it directly,
// as in "07/90".
const std::string kSentence = "Even in a wheelchair, there's no peace. Survive for 90s in this house ";

// Adds up the spawn counts of both lists. A null entry adds nothing, so counts of 3 and 2 beside
// an empty entry give 5.
int Spawned(const Level9Controller& mission) {
    int n = 0;
    for (const auto& s : mission.SpawnerEnemyList) n += s ? s->spawnedNumber : 0;
    for (const auto& s : mission.SpawnerBazookaEnemyList) n += s ? s->spawnedNumber : 0;
    return n;
}

// Both lists must hold something, since loops over empty lists would otherwise report a stop that
// never happened. A null entry counts as not stopped, and a single running spawner is enough to
// make the result false.
bool AllStopped(const Level9Controller& mission) {
    bool stopped = !mission.SpawnerEnemyList.empty() && !mission.SpawnerBazookaEnemyList.empty();
    for (const auto& s : mission.SpawnerEnemyList) stopped = stopped && s && s->forceStop;
    for (const auto& s : mission.SpawnerBazookaEnemyList) stopped = stopped && s && s->forceStop;
    return stopped;
}

TEST(Level9, NinetySecondsSurvivedWinTheClockAndOnlyAReplayPays) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel9));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level9Controller>();
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->TimeToSurvive, 90.f) << "the banner promises 90 s";
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Survive("the unlock panel", [&] { return session.Active(kUnlock); })});
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->gameStarted; }, 5.f, "the start"));
    // Only the opening of the banner is compared, because the digits after it change with the
    // clock.
    EXPECT_EQ(session.Text(kBanner).substr(0, kSentence.size()), kSentence);
    EXPECT_LT(mission->survivedTime, 0.5f) << "the briefing does not count";

    // The middle of a second tells cutting off from rounding: 7.5 must read 07, where rounding
    // would give 08. It also leaves room for the last step to overshoot.
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->survivedTime >= 7.5f; }, 10.f, "7.5 s"));
    EXPECT_EQ(session.Text(kBanner), kSentence + "07/90") << "whole seconds in two digits";

    ASSERT_TRUE(pilot.RunUntil([&] { return mission->survivedTime >= mission->TimeToSurvive; }, 100.f, "90 s"));
    // Taken as soon as the clock is full, as the base for the delay measured below.
    const double target = world.time().time;
    ASSERT_TRUE(pilot.Player()) << "survived";
    EXPECT_GE(Spawned(*mission), 8) << "the house was under siege";
    EXPECT_TRUE(AllStopped(*mission));
    // This reads the shared preferences in memory; the file on disk is checked only after the win
    // panel has opened.
    EXPECT_TRUE(eng::Preferences::Shared().HasKey("Unlocked Clock"));
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
    EXPECT_EQ(LevelSession::Progress("UnlockClock"), 1);
    // Read once the spawners have stopped, so any later arrival would show as a difference.
    const int spawned = Spawned(*mission);

    // The Survive goal is still open at this point and ends when the unlock panel shows. The time
    // since the clock filled is therefore the panel's delay, 2.5 s give or take 0.05.
    ASSERT_TRUE(pilot.RunGoals(5.f));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    EXPECT_TRUE(world.FindObjectsOfType<UltimateBazookaEnemy>().empty()) << "the rocketeers leave with their spawner";
    EXPECT_EQ(Spawned(*mission), spawned) << "nobody comes after the win";
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the panel to settle");

    // With 100 as the fallback, a purse that was never written and one saved at 100 both pass.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN", 100), 100) << "the clock is the first win's reward";
    EXPECT_EQ(session.IntOnDisk("Done Level 9"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 10"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Clock"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 10);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    // Counted before the relaunch, so this covers the first win alone.
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel9, 2));
    testsupport::AutopilotSettings other;
    other.seed = 2;
    // Found anew after the relaunch, because the earlier controller belongs to the first run and
    // its clock says nothing about this one.
    auto again = session.world().FindObjectOfType<Level9Controller>();
    // The claim is already part of this goal list, so the waits below only pick the moments at
    // which to look.
    testsupport::Autopilot replay(session.world(),
                                  {Goal::Click(kStart), Goal::Survive("the unlock panel", [&] { return session.Active(kUnlock); }),
                                   Goal::Click(kUnlock + "/Card/Claim")},
                                  other);
    ASSERT_TRUE(replay.RunUntil([&] { return again->survivedTime >= 90.f; }, 110.f, "90 s of the replay"));
    EXPECT_EQ(eng::Preferences::Shared().GetInt("PLAYER_COIN", 100), 100) << "a replay pays at the claim, not before";
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 10.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500);
    // The value is still 1 after a second full win, so the replay has not added to it.
    EXPECT_EQ(LevelSession::Progress("UnlockClock"), 1) << "unlocked once";
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);

    // Next goes on to the treasure hunt, and the profile with it.
    replay.SetGoals({Goal::Click(kWinPanel + "/Next")});
    ASSERT_TRUE(replay.RunUntil([&] { return session.world().ActiveSceneBuildIndex() == kLevel9 + 1; }, 5.f, "level 10"));
    session.world().Step(1.f / 60.f);
    // The build index runs one ahead of the level number: scene 11 is level 10.
    EXPECT_EQ(GameController::Instance->GetCurrentLevelIndex(), 10);
}

// A player worn down to his last hit, then left to the soldiers.
TEST(Level9, FallingToTheSoldiersStopsTheClockAndTheSpawners) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel9));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level9Controller>();
    ASSERT_TRUE(mission);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Survive("20 s", [&] { return mission->survivedTime >= 20.f; })});
    ASSERT_TRUE(pilot.RunGoals(30.f));
    // At least one spawner must still be running here, or the stop checked after the fall would
    // prove nothing.
    ASSERT_FALSE(AllStopped(*mission));
    // Only the health is lowered. The last blow still has to come from the soldiers, so the loss
    // takes its normal course.
    mission->PlayerController->Health = 4.f;
    pilot.SetGoals({Goal::StandStill("the lose panel", [&] { return session.Active(kLosePanel); })});
    ASSERT_TRUE(pilot.RunGoals(60.f));

    EXPECT_TRUE(AllStopped(*mission));
    const float clock = mission->survivedTime;
    const int spawned = Spawned(*mission);
    const std::string banner = session.Text(kBanner);
    EXPECT_LT(clock, mission->TimeToSurvive);
    // The clock had reached at least 20 s, so if it were still running, another 100 s would take
    // it to 120 or more, well past the 90 s that win.
    pilot.RunUntil([] { return false; }, 100.f, "long past the 90 s");
    // Exact equality is intended, since a stopped clock must not move by even one step.
    EXPECT_EQ(mission->survivedTime, clock) << "the clock stopped with the player";
    EXPECT_EQ(Spawned(*mission), spawned) << "nobody more comes";
    EXPECT_EQ(session.Text(kBanner), banner);
    EXPECT_FALSE(session.Active(kUnlock));
    EXPECT_FALSE(session.Active(kWinPanel));
    // The keys must be absent altogether; even a stored zero would fail here.
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 9"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Clock"));
    EXPECT_EQ(LevelSession::Progress("UnlockClock"), 0);
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1);
}

} // namespace
} // namespace level9test
