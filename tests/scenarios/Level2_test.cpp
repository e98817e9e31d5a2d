// Level 2, the ballpark, played from its content files by the autopilot: the baseball girl's death wins
// the bat; the claim opens the win panel, which pays nothing the first time and leads into the menu's
// equipment tutorial (a pulsing Home, no advert), and 500 with the advert request on a replay once that
// tutorial is done. Standing by her without a fight loses the level.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/bosses/BossScript.h"
#include "game/core/GameController.h"
#include "game/core/ScaleLoop.h"
#include "game/missions/Level2Controller.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level2test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Scene index of level 2, one above the level number.
constexpr int kLevel2 = 3;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kLosePanel = "Rig/Panels/Lose";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";
const std::string kHint = "EquipmentHint/Hint";

// True when the Home button exists, carries a ScaleLoop and that component is enabled. A missing
// button or component gives false rather than a crash, so the answer no also covers a Home that
// never had a pulse.
bool HomePulses(eng::World& world) {
    eng::GameObject* home = world.Find(kWinPanel + "/Home").Get();
    auto pulse = home ? home->GetComponent<ScaleLoop>() : eng::Ref<ScaleLoop>{};
    return pulse && pulse->Enabled();
}

// Follows the first win through its stages: the boss's death with the bat and the achievements,
// the unlock panel 2.5 seconds later, the claim, the win panel, and Home into the menu. Each stage
// is checked before the pilot gets the goal that leads to the next.
TEST(Level2, TheBossDeathWinsTheBatAndTheFirstWinLeadsIntoTheEquipmentTutorial) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel2));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level2Controller>();
    ASSERT_TRUE(mission);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll()});
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->doneMission; }, 180.f, "the baseball girl's death"));
    // Start of the delay that is measured when the unlock panel opens.
    const double target = world.time().time;
    EXPECT_FALSE(world.FindObjectOfType<BossScript>());
    EXPECT_EQ(session.Text(kBanner), "Teach that baseball girl a lesson 1/1") << "shown only at the win";
    EXPECT_EQ(session.Text("Rig/HUD/Mission/Counter"), "1/1");
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_TRUE(eng::Preferences::Shared().HasKey("Unlocked Baseball bat"));
    // One death has to raise four separate achievements. The id is printed on failure, as the loop
    // would otherwise not tell which one was missed.
    for (const char* id : {"UnlockAllWeapon", "DefeatBaseballGirl", "UnlockBaseballBat", "DefeatAllBoss"})
        EXPECT_EQ(LevelSession::Progress(id), 1) << id;
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 1) << "nothing was equipped";

    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 5.f, "the unlock panel"));
    EXPECT_NEAR(world.time().time - target, 2.5, 0.05);
    EXPECT_FALSE(session.Active(kWinPanel)) << "the win panel waits for the claim";
    // The claim was left out of the first goals, so the unlock panel stays up long enough to see
    // that the win panel is still closed.
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    pilot.RunUntil([] { return false; }, 2.f, "the panel's entrance");

    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "0");
    // The second argument is the fallback for a key missing on disk. No coins were paid, so the
    // key may not have been written, and 100 is right in both cases.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN", 100), 100) << "the bat is the first win's reward";
    EXPECT_EQ(session.IntOnDisk("Done Level 2"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 3"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Baseball bat"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 3);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    // the way into the equipment tutorial
    EXPECT_TRUE(session.Active(kHint));
    EXPECT_EQ(session.IntOnDisk("Is On Equipment Tutorial"), 1);
    // The instance is tested before its member is read, so a missing controller fails the check
    // instead of crashing the test.
    EXPECT_TRUE(GameController::Instance.Get() && GameController::Instance->IsEquipmentTutorial);
    auto home = world.Find(kWinPanel + "/Home")->GetComponent<eng::Image>();
    EXPECT_EQ(home->sprite, "Level/HomeHighlight");
    EXPECT_TRUE(HomePulses(world));
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 0) << "no advert on the way into the tutorial";

    // Home takes the player to the menu, where the equipment tutorial waits.
    pilot.SetGoals({Goal::Click(kWinPanel + "/Home")});
    // Index 1 is the menu, just before level 1 at index 2.
    ASSERT_TRUE(pilot.RunUntil([&] { return world.ActiveSceneBuildIndex() == 1; }, 5.f, "the menu"));
}

// Builds the state after an earlier win by writing the preferences directly, then launches again
// and plays the level. With the tutorial done, the ending is an ordinary one: coins, the advert
// request and no hint towards Home.
TEST(Level2, AReplayWithTheTutorialDonePaysFiveHundredAndAsksForTheAdvert) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel2));   // the data folder, for a win and a tutorial already behind
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt("Done Level 2", 1);
    prefs.SetInt("Unlocked Baseball bat", 1);
    prefs.SetInt("Done Equipment Tutorial", 1);
    // The bat goes into a slot as well, which is why this win must not count as one without a
    // weapon.
    prefs.SetString("EQUIP_SLOT_0", "Baseball bat");
    // Without saving, the launch that follows could start from a folder that lacks these values.
    prefs.Save();
    ASSERT_TRUE(session.Launch(kLevel2, 2));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<Level2Controller>();
    testsupport::AutopilotSettings settings;
    settings.seed = 2;
    // Three goals in a row carry the pilot from the briefing through the claim, as nothing is
    // checked in between.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::KillAll(), Goal::Click(kUnlock + "/Card/Claim")}, settings);
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 180.f, "the win panel of the replay"));
    pilot.RunUntil([] { return false; }, 2.f, "the reward to count up");

    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // No earlier reward was stored in the folder, so the sum is 100 + 500 = 600.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500);
    EXPECT_FALSE(session.Active(kHint));
    EXPECT_FALSE(HomePulses(world));
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);
    EXPECT_EQ(LevelSession::Progress("UnlockBaseballBat"), 0) << "unlocked before: no unlock counted";
    EXPECT_EQ(LevelSession::Progress("DefeatABossWithoutUsingWeapon"), 0) << "the bat was equipped";
    // Zero here, not one as in the first test: the level was marked as done by hand, so no first
    // win has taken place in this folder.
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 0) << "a replay completes nothing new";
    EXPECT_TRUE(mission->doneMission);
}

// Keeps the player beside the boss without fighting back until the level is lost, then kills her.
// Her late death must bring neither the bat nor the achievement nor a stored win.
TEST(Level2, StandingByHerWithoutAFightLosesWithTheConsolationAndNoProgress) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel2));
    eng::World& world = session.world();
    testsupport::AutopilotSettings still;
    // With no attack key and no skills the pilot can walk but not fight, so it cannot win by
    // accident while it stands next to her.
    still.attackKey.clear();
    still.skills.clear();
    // The goal and the outer wait use the same condition, so the pilot stays at her side right up
    // to the lose panel.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::GoUntil("Beatrice", "at her side", [&] { return session.Active(kLosePanel); })}, still);
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kLosePanel); }, 120.f, "the lose panel"));
    // Her death after the loss ends nothing.
    if (auto boss = world.FindObjectOfType<BossScript>()) boss->TakeDamage(10000);
    // Longer than the 2.5 seconds a win takes to open the unlock panel, so a win started by her
    // death would be visible by now.
    pilot.RunUntil([] { return false; }, 4.f, "the boss after the loss");

    EXPECT_FALSE(world.FindWithTag("Player"));
    EXPECT_FALSE(world.FindObjectOfType<Level2Controller>()->doneMission);
    EXPECT_FALSE(session.Active(kUnlock));
    EXPECT_FALSE(session.Active(kWinPanel));
    // 100 + 50 for the loss, and nothing for her death afterwards.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 50);
    EXPECT_EQ(LevelSession::Progress("DeathTime"), 1);
    EXPECT_EQ(LevelSession::Progress("DefeatBaseballGirl"), 0);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Level 2"));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Baseball bat"));
}

} // namespace
} // namespace level2test
