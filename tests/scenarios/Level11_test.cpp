// Level 11, the hat aficionado's street, played from its content files by the autopilot: his death wins
// the bladed hat and stops the soldiers' spawners; the unlock panel's claim opens the win panel, which
// pays the designer's reward on the first win and 500 on a replay. With nothing in the loadout every win
// counts as a boss beaten without a weapon.
#include <string>

#include "engine/core/World.h"
#include "game/bosses/HatBoss.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/missions/Level11Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level11test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// One test plays the boss level twice in a single session, first as a new win and then as a replay
// over the saved result. Each run has two stages: the pilot fights until the mission reports the
// win, then its goals are swapped for a click on the claim, without which the win panel does not
// open. Counters are read after both runs, which separates those that stop at one from those that
// grow with each win.
constexpr int kLevel11 = 12;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";

// Gives both runs the same goals, with the seed as the only difference. The list holds no claim
// click: the caller sets that once the win is reported, since the unlock panel is not there
// before.
testsupport::Autopilot Pilot(eng::World& world, uint64_t seed) {
    // The soldiers only stand in the way: the boss is the objective.
    return testsupport::Autopilot(world, {Goal::Click(kStart), Goal::KillAll("enemy2")}, testsupport::story::Farter(seed));
}

TEST(Level11, BeatingTheHatBossWinsTheBladedHatAndTheClaimPaysThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel11));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level11Controller>();
    ASSERT_TRUE(mission);
    // The boss has to be found here for his absence after the win to mean anything; a scene
    // without him would pass that later check too.
    ASSERT_TRUE(world.FindObjectOfType<HatBoss>());
    auto pilot = Pilot(world, 1);
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->hasWon; }, 180.f, "the hat boss's death"));
    const double target = world.time().time;
    EXPECT_FALSE(world.FindObjectOfType<HatBoss>());
    EXPECT_EQ(session.Text("BossBar/Name"), "Hat Aficionado: ");
    EXPECT_EQ(session.Text("BossBar/Bar/HpText"), "0/200");
    EXPECT_EQ(session.Text(kBanner), "You've messed with the wrong person. Knock him out! 1/1");
    for (const auto& spawner : mission->SpawnerEnemyArray) {
        // A null entry ends the test here, before the next line reads through it.
        ASSERT_TRUE(spawner);
        EXPECT_TRUE(spawner->forceStop) << "no new soldiers during the end";
    }
    // Progress is counted at the win itself, before the unlock panel opens and before the claim is
    // clicked.
    EXPECT_EQ(LevelSession::Progress("UnlockBladedHat"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatMafiaHat"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatAllBoss"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 1) << "the loadout was empty";

    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 5.f, "the unlock panel"));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    EXPECT_FALSE(session.Active(kWinPanel)) << "the win panel waits for the claim";
    // Replaces the fighting goals, so the pilot does nothing but press the claim from here on.
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "400");
    // The starting 100 plus the first reward gives 500 on disk; the replay's 500 later makes it
    // 1000.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 400);
    EXPECT_EQ(session.IntOnDisk("Done Level 11"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 12"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Bladed Hat"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 12);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel11, 2));
    auto replay = Pilot(session.world(), 2);
    // The replay's own controller is needed: the one found earlier belongs to the first launch,
    // and its win flag is already set.
    auto again = session.world().FindObjectOfType<Level11Controller>();
    ASSERT_TRUE(replay.RunUntil([&] { return again->hasWon; }, 180.f, "the replay's win"));
    // The claim is set as soon as the win is reported, before the panel is up. The 8 s limit below
    // therefore covers both the wait for the unlock panel, 2.5 s in the first run, and the click.
    replay.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 8.f, "the replay's win panel"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 400 + 500);
    EXPECT_EQ(LevelSession::Progress("UnlockBladedHat"), 1) << "unlocked once";
    // Beating him again leaves this at 1, unlike the unarmed count below, which goes from 1 to 2.
    EXPECT_EQ(LevelSession::Progress("DefeatMafiaHat"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 2) << "every win without a weapon counts";
}

} // namespace
} // namespace level11test
