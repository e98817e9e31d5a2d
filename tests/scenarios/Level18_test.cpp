// Level 18, the bus on the desert highway, played from its content files by the autopilot: it lines the
// bus up with the enemy car and fires. The wreck wins the minigun at once (no end camera, no wait); the
// claim opens the win panel. A bus left standing under the shells is wrecked and loses, and a car that
// dies after that wins nothing.
#include <string>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/bosses/AutoAtaque.h"
#include "game/core/GameController.h"
#include "game/missions/Level18Controller.h"
#include "game/player/BusMovement.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level18test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Scene index, one more than the level number: 19 is launched and level index 18 is expected back.
constexpr int kLevel18 = 19;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kClaim = kUnlock + "/Card/Claim";
const std::string kBanner = "Rig/HUD/Banner/Text";

// The win comes in two stages: the car's wreck stores the minigun and opens the unlock panel, then
// the claim opens the win panel and pays. The checks follow that order, with a pause between the
// stages to show that nothing is paid early. The replay then runs on the same saved data.
TEST(Level18, TheWreckedCarWinsTheMinigunAtOnceAndTheClaimPaysTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel18));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level18Controller>();
    ASSERT_TRUE(mission);
    EXPECT_EQ(GameController::Instance->GetCurrentLevelIndex(), 18);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::Gunner(1));
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->hasWon; }, 180.f, "the car's wreck"));
    // Time of the win, used twice: to show that the fight lasted more than 20 seconds and that the
    // unlock panel followed in under half a second.
    const double won = world.time().time;
    EXPECT_GT(won, 20.0) << "a fight, not a single shot";
    // Passes whether the wreck has already left the world or is still there with no health. The
    // first lookup guards the second, so a missing car is not dereferenced.
    EXPECT_FALSE(world.FindObjectOfType<AutoAtaque>() && world.FindObjectOfType<AutoAtaque>()->health > 0.f);
    EXPECT_EQ(session.Text(kBanner), "Now it's time to fight back by your gun 1/1");
    EXPECT_TRUE(eng::Preferences::Shared().HasKey("Unlocked Minigun"));
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
    EXPECT_EQ(LevelSession::Progress("UnlockMinigun"), 1);

    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 1.f, "the unlock panel"));
    EXPECT_LT(world.time().time - won, 0.5) << "no end camera, no wait";
    // Holds the unlock panel for a full second without a claim, so that a win panel opening by
    // itself would be caught by the next check.
    pilot.RunUntil([] { return false; }, 1.f, "the panel held open");
    EXPECT_FALSE(session.Active(kWinPanel)) << "the win panel waits for the claim";
    // The fallback of 100 equals the starting sum, so this holds both when the coin key has not
    // been written yet and when it holds the untouched amount.
    EXPECT_EQ(eng::Preferences::Shared().GetInt("PLAYER_COIN", 100), 100) << "nothing paid before the claim";
    // The first goal list had no claim in it, which kept the two stages apart. Replacing the goals
    // now lets the pilot press the button.
    pilot.SetGoals({Goal::Click(kClaim)});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");

    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "350");
    // 100 to start with and 350 for the first win leave 450 on disk.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 350);
    EXPECT_EQ(session.IntOnDisk("Done Level 18"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 19"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Minigun"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 19);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);
    EXPECT_FALSE(session.Active(kLosePanel));

    ASSERT_TRUE(session.Launch(kLevel18, 2));
    // The claim is part of the goals from the start this time, because the replay has nothing to
    // check between the wreck and the win panel.
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::KillAll(), Goal::Click(kClaim)}, testsupport::story::Gunner(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // 450 from the first run plus 500 for the replay gives 950.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 350 + 500);
    EXPECT_EQ(LevelSession::Progress("UnlockMinigun"), 1) << "unlocked once";
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
}

// Loses first, then kills the car by hand, to show that a finished level ignores a late win. The
// last checks cover each trace a win would leave: the flag, both panels, the stored level and the
// stored weapon.
TEST(Level18, ABusLeftUnderTheShellsIsWreckedAndTheCarsLaterDeathWinsNothing) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel18));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level18Controller>();
    // Standing still keeps the bus where it is after the briefing, so the car's fire decides the
    // level.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::StandStill("sitting under the shells")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 150.f, "the lose panel"));
    pilot.RunUntil([] { return false; }, 1.f, "the wreck to be cleared");
    EXPECT_FALSE(world.FindObjectOfType<BusMovement>()) << "the bus is gone";
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1);

    auto car = world.FindObjectOfType<AutoAtaque>();
    ASSERT_TRUE(car) << "the car outlived the bus";
    // Damage far beyond what the car should have left, dealt straight to it, since the bus that
    // could have shot it is gone.
    car->TakeDamageByHit(100000);
    // Four seconds give the death time to play out and any win it might start time to show before
    // the checks below.
    pilot.RunUntil([] { return false; }, 4.f, "the car's late death");
    EXPECT_FALSE(world.FindObjectOfType<AutoAtaque>());
    EXPECT_FALSE(mission->hasWon);
    EXPECT_FALSE(session.Active(kUnlock));
    EXPECT_FALSE(session.Active(kWinPanel));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 18"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Minigun"));
    // 100 to start with and 60 for the loss. A win paid on top would push the sum past 160.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 60) << "the consolation only";
}

} // namespace
} // namespace level18test
