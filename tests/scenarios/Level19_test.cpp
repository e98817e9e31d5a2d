// Level 19, the overrun crossroads, played from its content files by the autopilot: eight zombies down,
// by any means, wins it; the dead after the win still count on the banner but win nothing more.
#include <string>

#include "engine/core/World.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/Level19Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level19test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Scene index of level 19, again one above the level number.
constexpr int kLevel19 = 20;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kObjective = "Zombies are everywhere, show them who you really are!";

// Changes the seed and leaves the other autopilot settings at their defaults, so the runs in these
// tests differ by seed alone.
testsupport::AutopilotSettings Fighter(uint64_t seed) {
    testsupport::AutopilotSettings settings;
    settings.seed = seed;
    return settings;
}

// The first run checks the banner before the fight and the saved progress after it; the second run
// uses the same saved data to show that a level already won pays 500.
TEST(Level19, EightZombiesDownWinPayTheRewardThenFiveHundredOnAReplay) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel19));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level19Controller>();
    ASSERT_TRUE(mission);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, Fighter(1));
    // Waits until play is under way, but not so long that a zombie could be expected down: the
    // banner must still show 0/8.
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), kObjective + std::string(" 0/8"));
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");

    // At least eight rather than exactly eight, because zombies can go on dying between the target
    // and the win panel.
    EXPECT_GE(mission->killedNumber, 8);
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "300");
    EXPECT_EQ(session.IntOnDisk("Done Level 19"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 20"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 20);
    // 100 + 300 leaves 400, and the replay below brings it to 900.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);

    ASSERT_TRUE(session.Launch(kLevel19, 2));
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::KillAll()}, Fighter(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300 + 500);
}

// Freezes the kill count at the win, then counts later deaths through the enemy's own event and
// compares the two. The pilot keeps fighting meanwhile, so its kills have to be part of the sum as
// well as the ones struck here.
TEST(Level19, ZombiesThatFallAfterTheTargetKeepCountingWithoutASecondWin) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel19));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level19Controller>();
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, Fighter(3));
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->endGame; }, 180.f, "the eighth zombie"));
    // Read right after endGame turns true and before the pilot runs again, so a death falls either
    // into this number or into lateDeaths, not both.
    const int atTarget = mission->killedNumber;
    int lateDeaths = 0;   // the autopilot may fell one more of its own
    // The handler writes to lateDeaths by reference. The counter is declared first, so it outlives
    // the subscription held in deaths.
    auto deaths = UltimateEnemy::OnEnemyDeath.Subscribe([&] { ++lateDeaths; });
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));

    // the last of the dead, struck down after the win
    int struck = 0;
    // Picks up to two zombies that still stand. Tagged objects without an UltimateEnemy component,
    // and those already out of health, are passed over because they would add no new death.
    for (const eng::ObjectRef& zombie : world.FindAllWithTag("Enemy"))
        if (auto melee = zombie->GetComponent<UltimateEnemy>(); melee && melee->Health > 0.f && struck < 2) {
            melee->TakeDamage(1000);
            ++struck;
        }
    // With no zombie left to strike, the checks below would hold without testing anything, so the
    // run stops here instead.
    ASSERT_GT(struck, 0) << "zombies were left standing at the win";
    pilot.RunUntil([] { return false; }, 4.f, "the late deaths");

    // The pilot's own kills count too, so there may be more late deaths than zombies struck.
    EXPECT_GE(lateDeaths, struck);
    // For example, 8 at the target and 3 late deaths must give 11, and the banner must then read
    // 11/8.
    EXPECT_EQ(mission->killedNumber, atTarget + lateDeaths);
    EXPECT_EQ(session.Text(kBanner), kObjective + (" " + std::to_string(atTarget + lateDeaths) + "/8"));
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1) << "one win, one end";
    // Late deaths raise the count but not the coins: a second payment would show as more than 400.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300) << "paid once";
}

} // namespace
} // namespace level19test
