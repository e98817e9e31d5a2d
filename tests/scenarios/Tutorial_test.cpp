// The tutorial played from its content files through the input module: its hints grow in their order
// and each closes at the first use of its control after it has shown; the hamburger hands over the fart
// and its hint; the destination wins (nothing on a first win, 500 at the destination on a replay).
#include <map>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/missions/LevelTutorController.h"
#include "game/missions/TutorialController.h"
#include "support/Autopilot.h"
#include "support/LevelSession.h"

namespace tutorialtest {
namespace {

using testsupport::Goal;
using testsupport::LevelSession;

constexpr int kTutorial = 23;
const std::string kStart = "Rig/Briefing/Panel/Card/Start";
const std::string kWinPanel = "Rig/Panels/Win";
const std::string kUnlock = "Rig/Panels/Unlock";
const std::string kBanner = "Rig/HUD/Banner/Text";

// One press of a key, held for a frame.
void Tap(testsupport::Autopilot& pilot, eng::World& world, const char* key) {
    // Press and release go into separate steps, so the game sees a frame with the key down, and
    // the key is up again before the next tap.
    world.GetModule<eng::Input>().QueueKey(key, true);
    pilot.Step();
    world.GetModule<eng::Input>().QueueKey(key, false);
    pilot.Step();
}

// A finger that lands at `from` and moves by `by` over a few frames, then lifts.
void Drag(testsupport::Autopilot& pilot, eng::World& world, eng::vec2 from, eng::vec2 by) {
    auto& input = world.GetModule<eng::Input>();
    // The same finger id in every call ties the phases together into one touch.
    input.QueueTouch(7, eng::TouchPhase::Began, from);
    pilot.Step();
    for (int i = 1; i <= 5; ++i) {
        // Positions are absolute, measured from the landing point: a drag by 40 passes through 8,
        // 16, 24, 32 and 40.
        input.QueueTouch(7, eng::TouchPhase::Moved, from + by * (float(i) / 5.f));
        pilot.Step();
    }
    // Lifts where the last move ended, so the release adds no movement of its own.
    input.QueueTouch(7, eng::TouchPhase::Ended, from + by);
    pilot.Step();
}

struct HintView {
    float line, box, textAlpha;
};
HintView View(eng::World& world, const std::string& hint) {
    auto line = world.Find("Hints/" + hint + "/Line");
    auto box = world.Find("Hints/" + hint + "/Box");
    auto text = world.Find("Hints/" + hint + "/Text");
    // A hint may lack a line, and -1 then stands for it: outside the fill range of 0 to 1, it
    // can't pass for empty or full. Box and text are read unchecked, so each hint asked for must
    // have both.
    return {line ? line->GetComponent<eng::Image>()->FillAmount() : -1.f, box->GetComponent<eng::Image>()->FillAmount(),
            text->GetComponent<eng::Text>()->color.a};
}

TEST(Tutorial, HintsGrowInOrderAndEachClosesAtTheFirstUseOfItsControlAfterShowing) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kTutorial));
    eng::World& world = session.world();
    auto hints = world.FindObjectOfType<TutorialController>();
    ASSERT_TRUE(hints);
    testsupport::Autopilot pilot(world, {Goal::Click(kStart)});
    ASSERT_TRUE(pilot.RunGoals(5.f));
    // Taken once Start has been clicked; the times of the hints below are counted from here.
    const double started = world.time().time;

    // A jump straight away, before its hint has shown, leaves the hint to show and stay.
    Tap(pilot, world, "Space");
    EXPECT_FALSE(hints->doneHidingJumpTutor);

    std::map<std::string, double> shownAt;
    auto note = [&](const char* name, bool shown) {
        // Called on every poll, but it keeps only the first moment a flag is seen set, in seconds
        // since the start.
        if (shown && !shownAt.count(name)) shownAt[name] = world.time().time - started;
    };
    // Standing still keeps the autopilot from using a control and closing a hint by itself.
    pilot.SetGoals({Goal::StandStill()});
    pilot.RunUntil([&] {
        note("Move", hints->doneShowingMoveTutor);
        note("Jump", hints->doneShowingJumpTutor);
        note("Attack", hints->doneShowingAttackTutor);
        note("Jetpack", hints->doneShowingJetpackTutor);
        note("LookAround", hints->doneShowingLookAroundTutor);
        // Never true, so the full 2.5 s pass even when all five hints are in, which leaves them
        // time to reach full size.
        return false;
    }, 2.5f, "the hints to show");
    // Must stop the test if a hint is missing: the lookups below would otherwise insert it with a
    // time of 0.
    ASSERT_EQ(shownAt.size(), 5u);
    for (const char* name : {"Move", "Jump", "Attack", "Jetpack"}) EXPECT_NEAR(shownAt[name], 1.0, 0.05) << name;
    EXPECT_NEAR(shownAt["LookAround"], 1.5, 0.05) << "the look-around hint comes last";
    EXPECT_FALSE(hints->doneShowingFartTutor) << "no fart hint before the hamburger";
    for (const char* name : {"Move", "Jump", "Attack", "Jetpack"}) {
        const HintView v = View(world, name);
        EXPECT_FLOAT_EQ(v.line, 1.f) << name;
        EXPECT_FLOAT_EQ(v.box, 1.f) << name;
        EXPECT_FLOAT_EQ(v.textAlpha, 1.f) << name;
    }
    EXPECT_EQ(View(world, "Fart").box, 0.f);
    EXPECT_FALSE(hints->doneHidingJumpTutor) << "the early jump closed nothing";

    Tap(pilot, world, "Space");
    EXPECT_TRUE(hints->doneHidingJumpTutor);
    // Checking a hint whose control is still unused shows that each control closes its own hint
    // only.
    EXPECT_FALSE(hints->doneHidingAttackTutor);
    Tap(pilot, world, "Q");
    EXPECT_TRUE(hints->doneHidingAttackTutor);
    Tap(pilot, world, "2");   // the bomb, the tutorial's second piece
    EXPECT_TRUE(hints->doneHidingJetpackTutor);
    EXPECT_FALSE(hints->doneHidingMoveTutor);
    eng::OnScreenJoystick* stick = world.GetModule<eng::Input>().FindJoystick("JoyLeft");
    ASSERT_TRUE(stick);
    // Lands in the middle of the stick, its corner plus half its size, so that the touch is taken
    // by the stick and not by the view.
    Drag(pilot, world, stick->RectMin() + stick->RectSize() * 0.5f, {40.f, 0.f});
    EXPECT_TRUE(hints->doneHidingMoveTutor);
    EXPECT_FALSE(session.Active("Hints/MoveKnob")) << "the demonstrating knob goes with its hint";
    // The stick's drag has not counted as looking around; the free drag from x 900 to 780 does.
    EXPECT_FALSE(hints->doneHidingLookAroundTutor);
    Drag(pilot, world, {900.f, 360.f}, {-120.f, 0.f});
    EXPECT_TRUE(hints->doneHidingLookAroundTutor);
    Tap(pilot, world, "LeftShift");
    EXPECT_FALSE(hints->doneHidingFartTutor) << "a hint never shown cannot close";

    // The done flags are set at the first use, while the hints are still shrinking, so the sizes
    // are read only after this second.
    pilot.RunUntil([] { return false; }, 1.f, "the hints to shrink");
    for (const char* name : {"Move", "Jump", "Attack", "Jetpack"}) {
        const HintView v = View(world, name);
        EXPECT_FLOAT_EQ(v.line, 0.f) << name;
        EXPECT_FLOAT_EQ(v.box, 0.f) << name;
        EXPECT_FLOAT_EQ(v.textAlpha, 0.f) << name;
    }
    EXPECT_FLOAT_EQ(View(world, "LookAround").box, 0.f);
    EXPECT_FLOAT_EQ(world.Find("Hints/LookAround/DemoButton")->transform().LocalScale().x, 0.f);

    // The hamburger, then the claim: the fart hint grows, and the fart closes it.
    EXPECT_FALSE(session.Active("Rig/HUD/Fart")) << "no fart button before the hamburger";
    // The pickup opens the unlock panel, so the claim can only come second.
    pilot.SetGoals({Goal::Collect("Pickup"), Goal::Click(kUnlock + "/Card/Claim")});
    ASSERT_TRUE(pilot.RunGoals(60.f));
    EXPECT_TRUE(session.Active("Rig/HUD/Fart"));
    pilot.SetGoals({Goal::StandStill()});
    ASSERT_TRUE(pilot.RunUntil([&] { return hints->doneShowingFartTutor; }, 3.f, "the fart hint"));
    EXPECT_FLOAT_EQ(View(world, "Fart").line, 1.f);
    // The fart has to be ready again, or the press below would set nothing off and the hint would
    // stay.
    pilot.RunUntil([] { return false; }, 3.f, "the fart's cooldown from the start");
    Tap(pilot, world, "LeftShift");
    EXPECT_TRUE(hints->doneHidingFartTutor);
}

TEST(Tutorial, TheHamburgerThenTheDestinationWinPayingNothingFirstAndFiveHundredOnAReplay) {
    LevelSession session;
    ASSERT_TRUE(session.Launch(kTutorial));
    eng::World& world = session.world();
    auto mission = world.FindObjectOfType<LevelTutorController>();
    ASSERT_TRUE(mission);
    // Past the flag first: nothing happens before the hamburger.
    testsupport::Autopilot pilot(world, {Goal::Click(kStart), Goal::Reach("Destination", 2.5f)});
    ASSERT_TRUE(pilot.RunGoals(60.f));
    // Gives a wrong win time to happen, so the two negative checks after it mean something.
    pilot.RunUntil([] { return false; }, 1.f, "a moment at the flag");
    EXPECT_FALSE(mission->doneMoveToDestination);
    EXPECT_FALSE(session.Active(kUnlock));

    pilot.SetGoals({Goal::Collect("Pickup")});
    // Stops as soon as the panel opens, which proves that the pickup itself unlocks the fart,
    // before Claim is pressed.
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kUnlock); }, 60.f, "the fart's unlock panel"));
    EXPECT_TRUE(mission->unlockedFart);
    pilot.SetGoals({Goal::Click(kUnlock + "/Card/Claim"), Goal::Reach("Destination", 2.5f)});
    ASSERT_TRUE(pilot.RunUntil([&] { return mission->doneMoveToDestination; }, 60.f, "the destination"));
    EXPECT_EQ(session.Text(kBanner), "First of all get the hamburger and try to move 1/1");
    // Holds only because the run above stops at the very moment the destination is reached; the
    // win is saved later, and the panel's appearance is what the disk checks below wait for.
    EXPECT_FALSE(eng::Preferences::Shared().HasKey("Done Tutorial")) << "written 2.5 s later";
    ASSERT_TRUE(pilot.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel"));
    EXPECT_EQ(session.IntOnDisk("Done Tutorial"), 1);
    EXPECT_EQ(session.IntOnDisk("Unlocked Level 1"), 1);
    EXPECT_EQ(session.IntOnDisk("HighestUnlockedLevel"), 1);
    // The fallback equals the starting sum, so this passes whether the coins were never written or
    // were written unchanged.
    EXPECT_EQ(eng::Preferences::Shared().GetInt("PLAYER_COIN", 100), 100) << "a first win pays nothing";
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);
    EXPECT_EQ(session.CountEvents("Play_end_game_ad"), 1);

    // The same session keeps its saved data, and the stored win is what makes this run a replay.
    // Mission and pilot are taken anew from the relaunched world.
    ASSERT_TRUE(session.Launch(kTutorial, 2));
    auto again = session.world().FindObjectOfType<LevelTutorController>();
    testsupport::AutopilotSettings other;
    other.seed = 2;
    testsupport::Autopilot replay(session.world(),
                                  {Goal::Click(kStart), Goal::Collect("Pickup"), Goal::Click(kUnlock + "/Card/Claim"), Goal::Reach("Destination", 2.5f)},
                                  other);
    ASSERT_TRUE(replay.RunUntil([&] { return again->doneMoveToDestination; }, 90.f, "the destination of the replay"));
    // Read at the moment of arrival, before the win panel: 100 + 500 = 600. The same sum is
    // checked again once the panel is up, where a second payment would show as 1100.
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500) << "paid the moment the destination is reached";
    ASSERT_TRUE(replay.RunUntil([&] { return session.Active(kWinPanel); }, 5.f, "the win panel of the replay"));
    EXPECT_EQ(session.Text(kWinPanel + "/Card/Reward/Amount"), "500");
    EXPECT_EQ(session.IntOnDisk("PLAYER_COIN"), 100 + 500) << "and nothing more";
    // Still 1 after two wins, so a replay does not count as another completed level.
    EXPECT_EQ(LevelSession::Progress("CompletedAllLevel"), 1);

    // Next goes on to level 1.
    replay.SetGoals({Goal::Click(kWinPanel + "/Next")});
    ASSERT_TRUE(replay.RunGoals(5.f));
    replay.RunUntil([] { return false; }, 0.5f, "the scene change");
    // Level 1 has build index 2, one above its number.
    EXPECT_EQ(session.world().ActiveSceneBuildIndex(), 2);
}

} // namespace
} // namespace tutorialtest
