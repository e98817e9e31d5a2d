// Level 8, the camp, played from its content files by the autopilot with the remote bomb only: six
// soldiers blown up wins it; a soldier who falls any other way does not count.
#include <string>

#include "engine/core/World.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/Level8Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level8test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// The two tests approach the mission from opposite sides. One lets the autopilot win it by bomb,
// reads the outcome from the controller, the interface and the saved preferences, then launches
// again in the same session so the replay builds on the first win. The other starts the mission,
// deals the damage itself and expects the count to stay at zero.
constexpr int kLevel8 = 9;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kBanner = "Rig/HUD/Banner/Text";

TEST(Level8, SixRemoteBombKillsWinPayTheRewardThenFiveHundredOnAReplay) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel8));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level8Controller>();
    ASSERT_TRUE(mission);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::RemoteBomber(1));
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), "Using remote control and blow them all 0/6");
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel"));

    // At least six, not exactly six, so a blast that fells several soldiers together may carry the
    // count past the target.
    EXPECT_GE(mission->killedNumber, 6);
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "300");
    EXPECT_EQ(session.IntOnDisk("Done Level 8"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 9"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 9);
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);

    // The same session keeps the progress saved by the first win, which is what makes this run a
    // replay. The coins add up across both: 100 + 300 + 500 = 900.
    ASSERT_TRUE(session.Launch(kLevel8, 2));
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::KillAll()}, testsupport::story::RemoteBomber(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 300 + 500);
}

TEST(Level8, SoldiersBeatenByOtherMeansDoNotCount) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel8));
    eng::World& world = session.world();
    // There is no KillAll goal here, so the pilot only presses Start and the deaths come from the
    // damage dealt below.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart)});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    int fallen = 0;
    auto deaths = UltimateEnemy::OnEnemyDeath.Subscribe([&] { ++fallen; });
    for (const eng::ObjectRef& soldier : world.FindAllWithTag("Enemy"))
        if (auto melee = soldier->GetComponent<UltimateEnemy>()) melee->TakeDamage(1000);
    // The condition never holds, so this plays the full 4 s and its result is dropped.
    pilot.RunUntil([] { return false; }, 4.f, "the deaths");

    // Without this check, a count of zero below could simply mean that nobody had died.
    EXPECT_EQ(fallen, 6) << "every melee soldier fell";
    EXPECT_EQ(world.FindObjectOfType<Level8Controller>()->killedNumber, 0);
    EXPECT_FALSE(session.Active(kWinPanel));
    EXPECT_EQ(session.Text(kBanner), "Using remote control and blow them all 0/6");
}

} // namespace
} // namespace level8test
