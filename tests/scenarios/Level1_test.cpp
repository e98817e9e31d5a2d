// Level 1 played from its content files by the autopilot, through the input module only: won, then won
// again on the same data folder, and lost by standing still.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/AchievementManager.h"
#include "game/core/GameController.h"
#include "game/missions/Level1Controller.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level1test {
namespace {

using testsupport::Goal;

// Scene index of level 1. The scene after it, which Next should load, is therefore 3.
constexpr int kLevel1 = 2;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kBanner = "Rig/HUD/Banner/Text";

int Progress(const char* id) { return testsupport::LevelSession::Progress(id); }

// Runs through a whole cycle: win, check what reached the disk, press Next, then launch again on
// the same data and win once more. The part after Next has two valid outcomes, depending on
// whether the next level has a scene in the build list.
TEST(Level1, WonByInputPaysUnlocksTheNextLevelAndAReplayPaysFiveHundred) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel1));
    testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::KillAll()});
    // The win panel, not the last kill, is the signal to wait for, since the reward text and the
    // saved values are read straight afterwards.
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 240.f, "the win panel"));

    EXPECT_EQ(session.Text(kBanner), "Defeat all enemies that you can see 8/8");
    EXPECT_EQ(session.Text("Rig/HUD/Mission/Counter"), "8/8");
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "250") << "the designer's reward on a first win";
    // On disk already, saved with the coins of the win: no later save is needed to keep them.
    EXPECT_EQ(session.IntOnDisk("Done Level 1"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 2"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 2);
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250);
    EXPECT_EQ(Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    // Capture starts before Next is pressed, so the message about a scene that cannot be loaded is
    // inside it.
    eng::LogCapture log;
    pilot.SetGoals({Goal::Click(kWinPanel + "/Next")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    pilot.RunUntil([] { return false; }, 0.5f, "the scene change");
    // An empty second field in the build list entry means there is no scene behind that index. The
    // test reads this first and expects either a move to index 3 or a stay at index 2 with the win
    // panel still open.
    const bool levelTwoBuilt = !eng::Content::Project().buildList[kLevel1 + 1].second.empty();
    if (levelTwoBuilt) {
        EXPECT_EQ(session.world().ActiveSceneBuildIndex(), kLevel1 + 1);
        EXPECT_EQ(session.CountEvents("Play_level_2"), 1);
        // The stick that the win switched off drives the next level's player.
        pilot.SetGoals({Goal::Click(kStart)});
        ASSERT_TRUE(pilot.RunGoals(5.f));
        // A copy of the position, taken once the briefing is closed. The goal lies four units
        // along z from it and counts as reached within half a unit, so the player really has to
        // move.
        const eng::vec3 from = pilot.Player()->transform().Position();
        pilot.SetGoals({Goal::ReachPoint(from + eng::vec3(0.f, 0.f, 4.f), 0.5f)});
        EXPECT_TRUE(pilot.RunGoals(5.f)) << "the joystick moves the player after Next";
    } else {
        EXPECT_EQ(session.world().ActiveSceneBuildIndex(), kLevel1) << "no scene to go to: level 1 stays";
        EXPECT_TRUE(session.Active(kWinPanel));
        EXPECT_TRUE(log.Contains("cannot be loaded"));
        EXPECT_EQ(session.CountEvents("Play_level_2"), 0);
        EXPECT_EQ(GameController::Instance->GetCurrentLevelIndex(), 1);
    }

    // The next start of the game on the same data folder: a replay.
    ASSERT_TRUE(session.Launch(kLevel1, 2));
    testsupport::AutopilotSettings other;
    // Same seed as the launch above it, so world and pilot both change for the replay.
    other.seed = 2;
    testsupport::Autopilot again(session.world(), {Goal::Click(kStart), Goal::KillAll()}, other);
    ASSERT_TRUE(again.RunUntil([&] { return session.Active(kWinPanel); }, 240.f, "the win panel of the replay"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // 100 + 250 from the first win, plus 500, makes 850.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250 + 500);
    EXPECT_EQ(Progress("CompletedAllLevel"), 1) << "a replay completes nothing new";
}

// Lets the soldiers kill an idle player, waits on to see that the loss is booked once, then
// presses Replay and checks that the level comes back fresh.
TEST(Level1, StandingStillLosesOncePaysTheConsolationWritesNoProgressAndReplayReloads) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel1));
    testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::StandStill()});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 240.f, "the lose panel"));
    EXPECT_FALSE(session.world().FindWithTag("Player")) << "the dead player is gone";
    // The soldiers are still around after the death. Three more seconds give a repeated loss the
    // chance to show up as a second payment or death count below.
    pilot.RunUntil([] { return false; }, 3.f, "the soldiers after the loss");

    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 50) << "the consolation, once";
    EXPECT_EQ(Progress("DeathTime"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);
    // The expected -1 stands for a key that is not on disk. The HasKey check after it asks the
    // live preferences too, so an entry written but not yet saved would also be noticed.
    EXPECT_EQ(session.IntOnDisk("Done Level 1"), -1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 2"), -1);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 1"));
    EXPECT_FALSE(session.Active(kWinPanel));

    int loads = 0;
    // Subscribed before the click so the reload cannot be missed. The comparison adds 1 for this
    // level's scene and 0 for another one.
    auto loaded = session.world().OnSceneLoaded.Subscribe([&](eng::Scene& scene) { loads += scene.BuildIndex() == kLevel1; });
    pilot.SetGoals({Goal::Click(kLosePanel + "/Replay")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    // Clicking is not enough: the scene has to have loaded before the briefing and the new player
    // can be looked up.
    ASSERT_TRUE(pilot.RunUntil([&] { return loads == 1; }, 1.f, "the reload"));
    EXPECT_TRUE(session.Active("Rig/Briefing/Panel")) << "the level starts again with its briefing";
    EXPECT_TRUE(session.world().FindWithTag("Player"));
    EXPECT_FALSE(session.Active(kLosePanel));
    EXPECT_EQ(session.CountEvents("Play_level_1"), 1);
}

// Plays twenty seconds twice from one seed and compares where the player stands, its health and
// the kills. Anything random that does not come from the seed can make the two runs drift apart.
TEST(Level1, TheSameSeedPlaysTheSameRun) {
    struct Outcome {
        eng::vec3 position;
        float health;
        int kills;
        // The defaulted comparison goes member by member and is exact for the floats, so even a
        // tiny difference in position or health fails the test.
        bool operator==(const Outcome&) const = default;
    };
    // Each call has its own session and pilot, both seeded alike, and returns plain values because
    // the world does not outlive the call.
    auto play = [](uint64_t seed) {
        testsupport::LevelSession session;
        // EXPECT is needed here: ASSERT leaves the function with a bare return, which does not
        // compile in a lambda that returns an Outcome.
        EXPECT_TRUE(session.Launch(kLevel1, seed));
        testsupport::AutopilotSettings settings;
        settings.seed = seed;
        testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::KillAll()}, settings);
        pilot.RunUntil([] { return false; }, 20.f, "twenty seconds of play");
        eng::GameObject* player = session.world().FindWithTag("Player").Get();
        auto controller = player ? player->GetComponent<PlayerController>() : eng::Ref<PlayerController>();
        // A player that died within the twenty seconds is recorded as the origin with health -1,
        // so such a run can still be compared.
        return Outcome{player ? player->transform().Position() : eng::vec3(0.f), controller ? controller->Health : -1.f,
                       session.world().FindObjectOfType<Level1Controller>()->killedNumber};
    };
    const Outcome first = play(3);
    // Two runs in which nothing happened would also be equal, so at least one kill is required
    // first.
    EXPECT_GT(first.kills, 0) << "twenty seconds in, the fight is on";
    EXPECT_TRUE(first == play(3)) << "the same seed, the same run";
}

} // namespace
} // namespace level1test
