// The story levels' flows where a playthrough cannot look: a target reached after the loss wins
// nothing in any of them, and a goal reached twice ends a level once.
#include <functional>
#include <ostream>
#include <string>

#include "engine/core/World.h"
#include "game/bosses/WheelChairBoss.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/Level2Controller.h"
#include "game/missions/Level3Controller.h"
#include "game/missions/Level6Controller.h"
#include "game/missions/Level12Controller.h"
#include "game/missions/Level13Controller.h"
#include "game/missions/Level15Controller.h"
#include "game/missions/Level7Controller.h"
#include "game/missions/props/BreakableWall.h"
#include "game/missions/props/KungLaoPillar.h"
#include "game/missions/LevelTutorController.h"
#include "game/player/PlayerController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace missiontest {
namespace {

// Checks that a mission's ending comes only when it may, and once. The parameterised test starts
// each listed level, kills the player, waits for the lose panel and then calls that level's goal
// directly; no win, payment or saved key may follow. The tutorial test replays a finished tutorial
// and reaches its goals repeatedly, expecting one payment and one end. An Autopilot presses the
// buttons and lets time pass, while the results are read from the panels, the preferences and the
// recorded events.
const std::string kWin = "Rig/Panels/Win";
const std::string kLose = "Rig/Panels/Lose";
const std::string kUnlock = "Rig/Panels/Unlock";

// The flag chooses the kind of damage as well as the targets: rocket soldiers are hit only with
// byRemote, so the Level5 case leaves them alone and the Level8 case strikes both types.
void KillAll(eng::World& world, bool byRemote) {
    for (auto& soldier : world.FindObjectsOfType<UltimateEnemy>())
        byRemote ? soldier->TakeDamageByBombRemoteControl(1000) : soldier->TakeDamage(1000);
    for (auto& soldier : world.FindObjectsOfType<UltimateBazookaEnemy>())
        if (byRemote) soldier->TakeDamageByBombRemoteControl(1000);
}

// The cases fill these fields by position, so their order matters. A case that leaves out
// unlockKey gets the remote control's key.
struct AfterLossCase {
    const char* name;
    int buildIndex;
    const char* doneKey;
    std::function<void(eng::World&)> reachTarget;
    const char* unlockKey = "Unlocked Bomb remote control";
    friend std::ostream& operator<<(std::ostream& out, const AfterLossCase& c) { return out << c.name; }
};

class TargetAfterTheLoss : public testing::TestWithParam<AfterLossCase> {};

TEST_P(TargetAfterTheLoss, StartsNoEndPaysNothingAndWritesNoKey) {
    const AfterLossCase& c = GetParam();
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(c.buildIndex));
    eng::World& world = session.world();
    testsupport::Autopilot pilot(world, {testsupport::Goal::Click("Rig/Briefing/Panel/Card/Start")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    world.FindWithTag("Player")->GetComponent<PlayerController>()->KillPlayer();
    // The result of the wait is not used here; the assertion below stops the test if the panel did
    // not come, since a target reached before the loss would prove nothing.
    pilot.RunUntil([&] { return session.Active(kLose); }, 1.f, "the loss");
    ASSERT_TRUE(session.Active(kLose));
    // Read after the loss, so that only coins paid for the target can make a difference later. 100
    // is the value used when no balance is stored.
    const int coins = eng::Preferences::Shared().GetInt("PLAYER_COIN", 100);

    c.reachTarget(world);
    pilot.SetGoals({testsupport::Goal::StandStill()});
    // The condition is never true, so the full four seconds pass and an ending that starts with a
    // delay still has time to show itself.
    pilot.RunUntil([] { return false; }, 4.f, "an end that must not come");
    EXPECT_FALSE(session.Active(kWin));
    EXPECT_FALSE(session.Active(kUnlock));
    EXPECT_FALSE(session.Active("Rig/Player/FireWorks"));
    EXPECT_EQ(eng::Preferences::Shared().GetInt("PLAYER_COIN", 100), coins);
    EXPECT_FALSE(eng::Preferences::Shared().HasKey(c.doneKey));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Bomb remote control"));
    // For most cases this is the same key as in the line above; it adds a check where a case names
    // its own, as Level13 does.
    EXPECT_FALSE(eng::Preferences::Shared().HasKey(c.unlockKey));
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Unlocked Baseball bat"));
    EXPECT_EQ(testsupport::LevelSession::Progress("CompletedAllLevel"), 0);
    EXPECT_EQ(testsupport::LevelSession::Progress("UnlockBombRemoteControl"), 0);
    EXPECT_EQ(testsupport::LevelSession::Progress("UnlockBaseballBat"), 0);
    EXPECT_EQ(testsupport::LevelSession::Progress("UnlockBomb"), 0);
    // The loss has already asked for one ad, so a second request would mean that another ending
    // had run.
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1) << "the loss's request only";
}

// The build index is the level's number plus one, so Level12 is launched as 13; the tutorial
// stands apart at 23.
INSTANTIATE_TEST_SUITE_P(Levels, TargetAfterTheLoss,
    testing::Values(
        AfterLossCase{"Tutorial", 23, "Done Tutorial", [](eng::World& w) {
            auto mission = w.FindObjectOfType<LevelTutorController>();
            mission->unlockedFart = true;   // the hamburger was eaten before the fall
            mission->DoneMoveToTheDestinationCheck();
        }},
        AfterLossCase{"Level2", 3, "Done Level 2", [](eng::World& w) { w.FindObjectOfType<Level2Controller>()->DoneMission(); }},
        AfterLossCase{"Level3", 4, "Done Level 3", [](eng::World& w) {
            auto mission = w.FindObjectOfType<Level3Controller>();
            for (int turn = 0; turn < 3; ++turn) {   // three turns' points
                // The flag is cleared by hand before every call, so that a point already earned in
                // the wave is not what holds the next one back.
                mission->hadEarnedInWave = false;
                mission->EarnPoint();
            }
        }},
        AfterLossCase{"Level5", 6, "Done Level 5", [](eng::World& w) { KillAll(w, false); }},
        AfterLossCase{"Level6", 7, "Done Level 6", [](eng::World& w) { w.FindObjectOfType<Level6Controller>()->Win(); }},
        AfterLossCase{"Level7", 8, "Done Level 7", [](eng::World& w) { w.FindObjectOfType<Level7Controller>()->Win(); }},
        AfterLossCase{"Level8", 9, "Done Level 8", [](eng::World& w) { KillAll(w, true); }},
        AfterLossCase{"Level12", 13, "Done Level 12", [](eng::World& w) {
            for (auto& pole : w.FindObjectsOfType<KungLaoPillar>()) pole->PillarBreak();
            // Win is called as well, so the case does not depend on the broken pillars leading to
            // it.
            w.FindObjectOfType<Level12Controller>()->Win();
        }},
        AfterLossCase{"Level13", 14, "Done Level 13", [](eng::World& w) {
            for (int piece = 0; piece < 3; ++piece) w.FindObjectOfType<Level13Controller>()->CollectedBomb();
        }, "Unlocked Bomb"},
        AfterLossCase{"Level14", 15, "Done Level 14", [](eng::World& w) {
            for (auto& wall : w.FindObjectsOfType<BreakableWall>()) wall->ExplodeWall();
        }},
        AfterLossCase{"Level15", 16, "Done Level 15", [](eng::World& w) { w.FindObjectOfType<Level15Controller>()->Win(); }},
        AfterLossCase{"Level21", 22, "Done Level 21", [](eng::World& w) { w.FindObjectOfType<WheelChairBoss>()->TakeDamage(100000); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The tutorial's replay pays at the destination, once, however often the player drives through it.
TEST(TutorialFlow, ADestinationEnteredAgainPaysOnceAndTheClaimOfAnotherPanelChangesNothing) {
    testsupport::LevelSession session;
    ASSERT_TRUE(session.Launch(23));
    // The key is written and saved between two launches, so the second one begins with the
    // tutorial already done and plays as a replay.
    eng::Preferences::Shared().SetInt("Done Tutorial", 1);
    eng::Preferences::Shared().Save();
    ASSERT_TRUE(session.Launch(23));
    eng::World& world = session.world();
    testsupport::Autopilot pilot(world, {testsupport::Goal::Click("Rig/Briefing/Panel/Card/Start")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    auto mission = world.FindObjectOfType<LevelTutorController>();
    mission->DoneEatHamburgerMision();
    // The repeated call stands for eating the hamburger twice; the unlock panel must still be open
    // afterwards for its Claim button to be pressed.
    mission->DoneEatHamburgerMision();
    EXPECT_TRUE(session.Active(kUnlock));
    pilot.SetGoals({testsupport::Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    mission->DoneMoveToTheDestinationCheck();
    mission->DoneMoveToTheDestinationCheck();
    // The starting 100 plus one reward of 500 makes 600. A second payment for the repeated call
    // would give 1100, and a payment from the Claim button would show here too.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500);
    pilot.SetGoals({testsupport::Goal::StandStill()});
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWin); }, 4.f, "the win panel"));
    // Enters the destination once more with the win panel already up, then waits three seconds, so
    // that a late second payment or ad request would be caught by the checks below.
    mission->DoneMoveToTheDestinationCheck();
    pilot.RunUntil([] { return false; }, 3.f, "a moment on the panel");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);
}

} // namespace
} // namespace missiontest
