// Level 1's flow where a playthrough cannot look: the briefing's hold on time, the timing of the win
// panel, kills after the target, a target after the loss, the kill zone and the doubling advert.
#include <cmath>

#include "MissionFixture.h"
#include "engine/content/Content.h"
#include "engine/services/AdvertScreen.h"
#include "engine/ui/Text.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/WinPanelUI.h"
#include "game/player/PlayerController.h"

namespace missiontest {
namespace {

using testsupport::Goal;

// The fixture launches the scene without clicking Start, so the test begins with the briefing
// still open. It then leaves the briefing both ways, by Close and by Start, because both release
// time but the banner must appear on Start alone.
TEST_F(Level1Test, TheBriefingHoldsTheGameUntilItsStartButtonAndOnlyStartShowsTheBanner) {
    eng::GameObject* player = world().FindWithTag("Player").Get();
    auto soldier = world().FindObjectOfType<UltimateEnemy>();
    ASSERT_TRUE(player && soldier);
    const eng::vec3 at = player->transform().Position(), soldierAt = soldier->transform().Position();

    // pushing the stick does nothing while the briefing is up
    testsupport::Autopilot pilot(world(), {Goal::ReachPoint(at + eng::vec3(0.f, 0.f, 8.f))});
    // The predicate is false on every call, so the run lasts until its two-second limit; its
    // result is deliberately not checked. The positions noted above are what show whether the
    // pushing moved anyone.
    pilot.RunUntil([] { return false; }, 2.f, "two seconds of pushing");
    EXPECT_EQ(world().time().timeScale, 0.f);
    EXPECT_EQ(world().time().time, 0.0);
    EXPECT_NEAR(glm::length(player->transform().Position() - at), 0.f, 1e-4f);
    EXPECT_NEAR(glm::length(soldier->transform().Position() - soldierAt), 0.f, 1e-4f);

    Click("Rig/Briefing/Panel/Card/Close");
    EXPECT_EQ(world().time().timeScale, 1.f);
    EXPECT_FALSE(Active(kBanner)) << "closing is not starting: no banner";

    // Closing has let time run again, so a scale of 0 after this click can come from the reopened
    // briefing alone.
    Click("Rig/HUD/MissionButton");
    EXPECT_EQ(world().time().timeScale, 0.f) << "the briefing reopened holds the game again";
    EXPECT_TRUE(Active("Rig/Briefing/Panel"));

    Start();
    EXPECT_EQ(world().time().timeScale, 1.f);
    EXPECT_TRUE(Active(kBanner));
    EXPECT_EQ(session.Text(kBanner), "Defeat all enemies that you can see 0/8");
}

// The wait is measured on two clocks: game time must show the plain delay, while unscaled time
// must show the delay plus the pause.
TEST_F(Level1Test, TheWinPanelOpensTwoAndAHalfGameSecondsAfterTheTargetAndAPauseStretchesTheWait) {
    Start();
    auto rocketeers = world().FindObjectsOfType<UltimateBazookaEnemy>();
    ASSERT_EQ(rocketeers.size(), 2u);
    KillSoldiers(8);
    ASSERT_TRUE(Active("Rig/HUD/Mission/CheckMark")) << "the target is reached";
    // Both clocks are read at the same moment, right after the eighth kill, so the differences
    // taken later share one starting point.
    const double gameAt = world().time().time, realAt = world().time().unscaledTime;

    // One second of the wait passes, then three seconds of pause. A timer on unscaled time would
    // have reached 2.5 s during the pause and opened the panel, which the check after the pause
    // would catch.
    StepSeconds(1.f);
    input().QueueKey("Escape", true);   // the pause menu
    Step();
    input().QueueKey("Escape", false);
    StepSeconds(3.f);
    EXPECT_EQ(world().time().timeScale, 0.f);
    EXPECT_FALSE(Active(kWinPanel));
    input().QueueKey("Escape", true);   // and back
    Step();
    input().QueueKey("Escape", false);
    // The limit uses unscaled time, which runs on even if the game stays paused. A panel that
    // fails to open therefore ends the loop after ten seconds, and the assertion below reports it.
    while (!Active(kWinPanel) && world().time().unscaledTime - realAt < 10.0) {
        for (auto& r : rocketeers) ASSERT_TRUE(r->playerController) << "still after the player until the panel opens";
        Step();
    }

    ASSERT_TRUE(Active(kWinPanel));
    for (auto& r : rocketeers) EXPECT_FALSE(r->playerController) << "the win turned them away";
    // The leeway of two and a half frames, about 0.04 s, covers the frames between the kill, the
    // timer's start and its end.
    EXPECT_NEAR(world().time().time - gameAt, MissionFlow::kWinPanelDelay, 2.5 * kFrame);
    EXPECT_GT(world().time().unscaledTime - realAt, MissionFlow::kWinPanelDelay + 2.9) << "the pause counted for nothing";
}

// The level has already been won when one more soldier dies. The counter may move on, but the win
// event, coins, achievement progress and advert request must each stay at what the first win left.
TEST_F(Level1Test, AKillAfterTheTargetCountsNineOfEightAndChangesNothingElse) {
    int winnings = 0;
    auto heard = WinPanelUI::OnPlayerWinning.Subscribe([&] { ++winnings; });
    Start();
    KillSoldiers(8);
    StepSeconds(3.f);
    ASSERT_TRUE(Active(kWinPanel));
    // Read once the panel is open, so the first win's reward is already in it and any later
    // payment shows as a difference.
    const int coins = Coins();

    auto ninth = eng::Resources::Load("Enemies/MeleeSoldier");
    ASSERT_TRUE(ninth);
    // KillSoldiers skips the dead, so the call for one more kill passes over the eight and takes
    // this new soldier. The step gives him a frame in the world first.
    world().Instantiate(ninth, {0.f, 0.f, 20.f}, eng::quat(1.f, 0.f, 0.f, 0.f));
    Step();
    KillSoldiers(1);
    // Longer than the win delay, so a second win started by the ninth kill would have shown itself
    // by now.
    StepSeconds(3.f);

    EXPECT_EQ(session.Text("Rig/HUD/Mission/Counter"), "9/8");
    EXPECT_EQ(session.Text(kBanner), "Defeat all enemies that you can see 9/8");
    EXPECT_EQ(winnings, 1);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);
}

TEST_F(Level1Test, ATargetReachedAfterTheLossStartsNoEndAtAll) {
    Start();
    world().FindWithTag("Player")->GetComponent<PlayerController>()->KillPlayer();
    Step(2);
    ASSERT_TRUE(Active(kLosePanel));
    // Taken after the loss, so the consolation is already counted.
    const int coins = Coins();
    KillSoldiers(8);
    // Four seconds outlast the win delay; a win sequence wrongly started by the eighth kill would
    // have opened its panel within them.
    StepSeconds(4.f);

    EXPECT_EQ(Controller().killedNumber, 8);
    EXPECT_FALSE(Active(kWinPanel));
    EXPECT_FALSE(Active("Rig/Player/FireWorks"));
    EXPECT_FALSE(Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(Coins(), coins) << "the consolation and nothing more";
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 1"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Level 2"));
    EXPECT_EQ(Progress("CompletedAllLevel"), 0);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1) << "the loss's request only";
}

TEST_F(Level1Test, DrivingIntoTheCanalLosesTheLevelThroughItsKillZone) {
    testsupport::Autopilot pilot(world(), {Goal::Click(kStart), Goal::ReachPoint({29.f, 0.f, -14.f}, 0.5f)});
    // The wait is for the lose panel and not for arrival at the point, since the kill zone ends
    // the drive by removing the player.
    ASSERT_TRUE(pilot.RunUntil([&] { return Active(kLosePanel); }, 30.f, "the lose panel"));
    EXPECT_FALSE(world().FindWithTag("Player"));
    EXPECT_EQ(Progress("DeathTime"), 1);

    Click(kLosePanel + "/Home");
    EXPECT_EQ(world().ActiveSceneBuildIndex(), 1) << "home is the menu";
}

TEST_F(Level1Test, TheDoublingAdvertPaysTheRewardAgainOnceAndCountsTheWatchedAdvert) {
    Start();
    KillSoldiers(8);
    StepSeconds(3.5f);
    ASSERT_TRUE(Active(kWinPanel));
    const int coins = Coins();
    testsupport::Autopilot pilot(world(), {Goal::Click(kWinPanel + "/Card/WatchAd")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    auto& adverts = world().GetModule<eng::AdvertScreen>();
    // Two waits are needed: the advert is not showing before it opens either, so waiting just for
    // it to be gone could succeed at once.
    ASSERT_TRUE(pilot.RunUntil([&] { return adverts.Showing(); }, 2.f, "the advert"));
    ASSERT_TRUE(pilot.RunUntil([&] { return !adverts.Showing(); }, 10.f, "the advert to close"));
    StepSeconds(1.f);

    // The win's 250 was paid before the coins were read, so this is the second 250, and the panel
    // shows the sum, 500.
    EXPECT_EQ(Coins(), coins + 250);
    EXPECT_FALSE(Active(kWinPanel + "/Card/WatchAd")) << "doubled once: the button is gone";
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(Progress("WatchAdTimes"), 1);
    EXPECT_EQ(session.CountEvents("Watch_ad_to_x2_token_reward"), 1);
}

} // namespace
} // namespace missiontest
