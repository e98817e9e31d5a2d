// Level 16, Miguel's sawmill, played from its content files by the autopilot: beaten, Miguel leaves his
// chainsaw, and reaching it wins the chainsaw; the claim opens the win panel, which pays the designer's
// reward on the first win and 500 on a replay. A replay with a weapon in the loadout is no unarmed win.
#include <string>

#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/missions/Level16Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level16test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// The level is won in two steps, beating the boss and then reaching what he leaves, so the test
// watches the order of the two as well as the result. After the win the pilot is given the claim
// as its only goal, and the win panel follows from that. Before the second launch a piece is put
// into the saved loadout, which makes the replay differ from the first run in more than its
// reward: the unarmed count must then stay where it was.
constexpr int kLevel16 = 17;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";

// The order of the goals matters: the chainsaw comes last because it is left behind only once
// Miguel is beaten. Both runs use this list and differ in the seed.
testsupport::Autopilot Pilot(eng::World& world, uint64_t seed) {
    // the fart holds him off between cuts
    return testsupport::Autopilot(world, {Goal::Click(kStart), Goal::KillAll(), Goal::Reach("MiguelChainsaw", 0.5f)}, testsupport::story::Farter(seed));
}

TEST(Level16, MiguelsChainsawLeftBehindWinsItAndTheClaimPaysThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel16));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level16Controller>();
    ASSERT_TRUE(mission);
    auto pilot = Pilot(world, 1);
    // Set inside the wait below and kept once true. The boss is looked up in the same check that
    // first sees the win, because afterwards he could be gone and a win that came too early would
    // pass unnoticed.
    bool wonWithHimAlive = false;
    ASSERT_TRUE(pilot.RunUntil([&] {
        wonWithHimAlive = wonWithHimAlive || (mission->hasWon && world.FindObjectOfType<MotocierraBoss>());
        return mission->hasWon;
    }, 180.f, "the chainsaw reached"));
    EXPECT_FALSE(wonWithHimAlive) << "the win comes after Miguel";
    // Taken after the wait has returned, with no step in between, so it is still the time of the
    // win.
    const double target = world.time().time;
    EXPECT_EQ(session.Text("BossBar/Name"), "Miguel: ");
    EXPECT_EQ(session.Text(kBanner), "Butcher! The hunter or the prey 1/1");
    // These counters are already up at the win, before the claim is clicked.
    EXPECT_EQ(LevelSession::Progress("UnlockChainsaw"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatChainsawButcher"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatEnemies"), 1);

    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 5.f, "the unlock panel"));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    // The win panel stays shut until this click, so the earlier goals are replaced by it.
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "400");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 400);
    EXPECT_EQ(session.IntOnDisk("Done Level 16"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 17"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Chainsaw"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 17);

    // Saved before the launch, so that the new run starts with the clock in its first slot. Set
    // later, it would leave the loadout empty for the start, and the win could count as unarmed.
    eng::Preferences::Shared().SetString("EQUIP_SLOT_0", "Clock");
    eng::Preferences::Shared().Save();
    ASSERT_TRUE(session.Launch(kLevel16, 2));
    auto replay = Pilot(session.world(), 2);
    auto again = session.world().FindObjectOfType<Level16Controller>();
    ASSERT_TRUE(replay.RunUntil([&] { return again->hasWon; }, 180.f, "the replay's win"));
    replay.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    // The time runs from the win, so 8 s has to cover the unlock panel's delay and the click on
    // the claim.
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 8.f, "the replay's win panel"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    // The balance stands for the replay's reward here: 500 after the first run, 1000 now.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 400 + 500);
    EXPECT_EQ(LevelSession::Progress("UnlockChainsaw"), 1) << "unlocked once";
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 1) << "the clock was in the loadout";
}

} // namespace
} // namespace level16test
