// Level 17, the rice orchard, played from its content files by the autopilot with the chainsaw the
// level hands over: eight trees felled wins it, the designer's reward first and 500 on a replay.
#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/missions/Level17Controller.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"
#include "support/StoryLevels.h"

namespace level17test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// The level's scene index sits one above its number: Launch takes 18 here, while
// GetCurrentLevelIndex is expected to answer 17 for the same scene.
constexpr int kLevel17 = 18;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kObjective = "With this chainsaw, clearing all that rice is a piece of cake";

// Both launches share one LevelSession, so the second run finds the win and the coins that the
// first one saved. That stored win is what turns the reward from 250 into 500, and the order of
// the two halves matters for the coin sums.
TEST(Level17, EightTreesFelledWithTheSawWinPayTheRewardThenFiveHundredOnAReplay) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel17));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level17Controller>();
    ASSERT_TRUE(mission);
    auto player = world.FindObjectOfType<PlayerController>();
    ASSERT_TRUE(player);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll("Shootable")}, testsupport::story::Lumberjack(1));
    // Half a second of world time lets the pilot get past the briefing, yet is early enough for
    // the banner to be read before a tree falls.
    ASSERT_TRUE(pilot.RunUntil([&] { return world.time().time > 0.5; }, 5.f, "the start"));
    EXPECT_EQ(session.Text(kBanner), kObjective + std::string(" 0/8"));
    EXPECT_NE(std::find(player->unlockedEquipmentList.begin(), player->unlockedEquipmentList.end(), "Chainsaw"),
              player->unlockedEquipmentList.end()) << "the level puts the saw in the loadout";
    EXPECT_EQ(GameController::Instance->GetCurrentLevelIndex(), 17);

    ASSERT_TRUE(pilot.RunUntil([&] { return mission->endGame; }, 180.f, "the eighth tree"));
    // Stamped as soon as endGame is seen true, so the check after the panel opens measures the
    // pause between the eighth tree and the win panel: 2.5 seconds, give or take 0.05.
    const double target = world.time().time;
    // The count may pass the target, so the banner is compared with the number read back from the
    // mission. With nine trees down it has to read 9/8.
    EXPECT_GE(mission->cutTreeNumber, 8);
    EXPECT_EQ(session.Text(kBanner), kObjective + (" " + std::to_string(mission->cutTreeNumber) + "/8"));
    EXPECT_FALSE(session.Active(kWinPanel));
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    // The condition is never true, so the pilot simply plays on for two seconds. The result is
    // left unchecked on purpose, as running out of time is the expected end here.
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");

    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "250");
    EXPECT_EQ(session.IntOnDisk("Done Level 17"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 18"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 18);
    // A new folder's 100 coins plus the reward make 350.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    // The second argument is a seed, changed together with the pilot's so that the replay is a
    // different fight.
    ASSERT_TRUE(session.Launch(kLevel17, 2));
    testsupport::Autopilot replay(session.world(), {Goal::Click(kStart), Goal::KillAll("Shootable")}, testsupport::story::Lumberjack(2));
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    replay.RunUntil([] { return false; }, 2.f, "the reward to count up");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // The replay adds to the saved sum: 350 + 500 = 850.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250 + 500);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1) << "a level's first win counts once";
}

} // namespace
} // namespace level17test
