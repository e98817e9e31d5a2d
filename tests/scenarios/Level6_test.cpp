// Level 6, the two houses, played from its content files by the autopilot: the key opens the blue
// house, its jetpack find moves the banner on and hands the jetpack over, the black house wins. A replay
// hands the jetpack over again without unlocking it anew.
#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/missions/Level6Controller.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace level6test {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

// Plays the two houses to a win and a replay, and shows in a second session that the first house
// cannot be entered without its key. The way up to the jetpack is shared by both winning runs
// through one helper, which sets its own goals on the pilot it is given and leaves the level with
// the unlock panel closed. The tests then carry on from there with goals for the second house, and
// compare the unlock counters between the runs.
constexpr int kLevel6 = 7;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";

// Exactly one entry counts as holding it, so a jetpack handed over twice fails just like one never
// given. With no player in the world, or no controller on it, the reference is empty and the
// answer is false.
bool HoldsJetpack(LevelSession& session) {
    eng::GameObject* player = session.world().FindWithTag("Player").Get();
    auto controller = player ? player->GetComponent<PlayerController>() : eng::Ref<PlayerController>();
    return controller && std::ranges::count(controller->unlockedEquipmentList, std::string("Jetpack")) == 1;
}

// Start, key, blue house, claim: the level up to its second objective.
void PlayToTheFind(LevelSession& session, testsupport::Autopilot& pilot) {
    // The pickup has to come before the find, because the blue house stays shut without the key.
    pilot.SetGoals({Goal::Click(kStart), Goal::Collect("Pickup"), Goal::Reach("Jetpack Find", 0.8f)});
    // ASSERT macros need a function returning void, and a failed one leaves only this helper; the
    // calling test carries on with its next line.
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 120.f, "the jetpack find"));
    EXPECT_FALSE(session.world().Find("Jetpack Find")) << "found once, gone";
    EXPECT_TRUE(session.Active("Rig/HUD/SkillButtons/Jetpack"));
    EXPECT_EQ(session.world().Find("Rig/HUD/SkillButtons/Jetpack")->transform().SiblingIndex(), 0) << "first of the buttons";
    EXPECT_TRUE(session.Active("Guide/Arrow")) << "the guide shows the way on";
    // Checked while the panel is still open, so the jetpack has to be handed over by the find
    // itself and not by the claim.
    EXPECT_TRUE(HoldsJetpack(session));
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    // The click and the closing are waited for separately, since the panel may take some frames to
    // go after the button is pressed.
    ASSERT_TRUE(pilot.RunUntil([&] { return !session.Active(kUnlock); }, 2.f, "the claim"));
}

TEST(Level6, TheKeyTheBlueHouseAndTheBlackHouseWinPayingTheRewardThenFiveHundred) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel6));
    eng::World& world = session.world();
    testsupport::Autopilot pilot(world);
    PlayToTheFind(session, pilot);
    EXPECT_EQ(world.Find("Guide/Screen/Objectives/FirstMark")->GetComponent<eng::Image>()->sprite, "Level/Tick");
    EXPECT_TRUE(eng::Preferences::Shared().HasKey("Unlocked Jetpack"));
    EXPECT_EQ(LevelSession::Progress("UnlockJetpack"), 1);
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
    // The new objective slides in, so the text is read only after a second.
    pilot.RunUntil([] { return false; }, 1.f, "the banner's change");
    EXPECT_EQ(session.Text(kBanner), "Break into the black house 0/1") << "the second objective slid in";

    // The enemies come first, so the pilot does not head for the break-in while they are still up.
    pilot.SetGoals({Goal::KillAll(), Goal::Reach("Break In", 1.f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 150.f, "the win panel"));
    EXPECT_EQ(session.Text(kBanner), "Break into the black house 1/1");
    EXPECT_TRUE(session.Active("Rig/HUD/Mission/CheckMark"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "250");
    EXPECT_EQ(session.IntOnDisk("Done Level 6"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 7"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Jetpack"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 7);
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250);
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    ASSERT_TRUE(session.Launch(kLevel6, 2));
    testsupport::AutopilotSettings other;
    other.seed = 2;
    // No goals are needed here, since the helper sets them as its first step.
    testsupport::Autopilot replay(session.world(), {}, other);
    // The helper's check for a single jetpack entry matters most in this run, where the equipment
    // was already unlocked by the first win.
    PlayToTheFind(session, replay);
    EXPECT_EQ(LevelSession::Progress("UnlockJetpack"), 1) << "found again: nothing unlocked anew";
    EXPECT_EQ(LevelSession::Progress("UnlockAllWeapon"), 1);
    replay.SetGoals({Goal::KillAll(), Goal::Reach("Break In", 1.f)});
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 150.f, "the win panel of the replay"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    // 100 at the start, 350 after the first win and 850 after the replay.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 250 + 500);
}

TEST(Level6, TheBlueHouseStaysShutWithoutTheKey) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kLevel6));
    // The same route as the winning run with the pickup left out, so the key is the only
    // difference between the goals.
    testsupport::Autopilot pilot(session.world(), {Goal::Click(kStart), Goal::Reach("Jetpack Find", 0.8f)});
    // The condition is never true, so the run lasts the full thirty seconds. Its result is not
    // asserted because running out of time is the expected end.
    pilot.RunUntil([] { return false; }, 30.f, "thirty seconds at the door");
    EXPECT_TRUE(session.world().Find("Jetpack Find")) << "never reached";
    EXPECT_TRUE(session.world().Find("BlueDoor/Lock"));
    EXPECT_FALSE(session.Active(kUnlock));
    EXPECT_FALSE(HoldsJetpack(session));
}

} // namespace
} // namespace level6test
