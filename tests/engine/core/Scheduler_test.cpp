/*
 * Tests what makes time pass for components: routines that wait, delayed calls by method pointer,
 * and event subscriptions. Waiter records progress in stage and fired, and the tests read those
 * after stepping the world a known number of frames or seconds. Routines run at once up to their
 * first wait, and delayed calls run in a later pass. The event tests at the end need no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// Counts how far a routine got; each case awaits one kind of wait.
class Waiter : public Component {
public:
    // The plain waits set 1 before waiting and 2 after. Child adds 10 and Parent 100, so the total
    // tells which parts have run.
    int stage = 0;
    Routine WaitGame(float s) { stage = 1; co_await Seconds{s}; stage = 2; }
    Routine WaitReal(float s) { stage = 1; co_await RealSeconds{s}; stage = 2; }
    Routine WaitFrame() { stage = 1; co_await NextFrame{}; stage = 2; }
    Routine WaitStep() { stage = 1; co_await NextFixedStep{}; stage = 2; }
    // The condition reads the component through this, so the routine must not outlive it.
    Routine WaitFlag() { stage = 1; co_await Until{[this] { return flag; }}; stage = 2; }
    Routine Child() { co_await Seconds{0.1f}; stage += 10; }
    Routine Parent() { stage = 1; co_await Child(); stage += 100; }
    bool flag = false;

    int fired = 0;
    void Fire() { ++fired; }
    // Schedules Fire from within a delayed call, to test that it does not run in the same pass.
    void FireAgain() { Invoke(&Waiter::Fire, 0.f); }
};

class SchedulerTest : public testsupport::WorldTest {
protected:
    // Members are set up after the base fixture, so the world is ready when this runs, and each
    // test gets a fresh component.
    Ref<Waiter> w = Make("w").AddComponent<Waiter>();
};

struct WaitCase : testsupport::NamedCase {
    int kind;            // 0 game, 1 real, 2 frame, 3 physics step, 4 predicate
    float timeScale;
    bool resumesWithinHalfSecond;
};

class WaitKinds : public SchedulerTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeOrHoldByTimeScale) {
    const auto& c = GetParam();
    // Set before the routine starts, so the wait runs under this scale from the beginning.
    world.time().timeScale = c.timeScale;
    switch (c.kind) {
    case 0: w->StartRoutine(w->WaitGame(0.2f)); break;
    case 1: w->StartRoutine(w->WaitReal(0.2f)); break;
    case 2: w->StartRoutine(w->WaitFrame()); break;
    case 3: w->StartRoutine(w->WaitStep()); break;
    // The flag is raised after the start. Otherwise the condition could already hold when the
    // routine first reaches it.
    case 4: w->StartRoutine(w->WaitFlag()); w->flag = true; break;
    }
    EXPECT_EQ(w->stage, 1) << "runs synchronously up to its first wait";
    // Half a second is well past the 0.2 second waits, so a routine still at stage 1 is being held
    // and is not merely late.
    StepSeconds(0.5f);
    EXPECT_EQ(w->stage, c.resumesWithinHalfSecond ? 2 : 1);
}

// At a time scale of 0, game time and physics steps stand still and their waits hold. Real time,
// frames and conditions go on.
INSTANTIATE_TEST_SUITE_P(Routines, WaitKinds,
                         testing::Values(WaitCase{"GameTime", 0, 1.f, true}, WaitCase{"GameTimeFrozen", 0, 0.f, false},
                                         WaitCase{"RealTimeFrozen", 1, 0.f, true}, WaitCase{"Frame", 2, 0.f, true},
                                         WaitCase{"PhysicsStep", 3, 1.f, true},
                                         WaitCase{"PhysicsStepFrozen", 3, 0.f, false},
                                         WaitCase{"PredicateFrozen", 4, 0.f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, NextFrameNeverResumesInTheFrameThatAsked) {
    Step();
    w->StartRoutine(w->WaitFrame());
    EXPECT_EQ(w->stage, 1);
    Step();
    EXPECT_EQ(w->stage, 2);
}

TEST_F(SchedulerTest, ChildRoutineRunsBeforeParentContinues) {
    w->StartRoutine(w->Parent());
    StepSeconds(0.05f);
    EXPECT_EQ(w->stage, 1);
    // The child's 0.1 second wait is not over after 0.05 but is after 0.15 in total. Both routines
    // then finish within this call: 1 + 10 + 100 = 111.
    StepSeconds(0.1f);
    EXPECT_EQ(w->stage, 111);
}

TEST_F(SchedulerTest, RoutinesStopWithDeactivationAndDestruction) {
    auto id = w->StartRoutine(w->WaitGame(0.1f));
    // Deactivating the object ends the routine for good. Switching the object on again does not
    // restart it, even after three times its wait.
    w->gameObject().SetActive(false);
    EXPECT_FALSE(world.scheduler().IsRunning(id));
    w->gameObject().SetActive(true);
    StepSeconds(0.3f);
    EXPECT_EQ(w->stage, 1) << "a deactivated object's routine does not come back";

    w->StartRoutine(w->WaitGame(0.1f));
    // The routine is still waiting when its owner is destroyed, so stepping past its deadline
    // checks that it was dropped.
    world.Destroy(w->Object());
    Step();
    StepSeconds(0.3f);   // the frame is gone: resuming it would touch freed memory
    EXPECT_FALSE(w);
}

TEST_F(SchedulerTest, StopRoutineCancelsOnlyThatOne) {
    auto a = w->StartRoutine(w->WaitGame(0.1f));
    // A second component with the same wait acts as the control: it must finish while the stopped
    // one stays at stage 1.
    auto other = Make("o").AddComponent<Waiter>();
    other->StartRoutine(other->WaitGame(0.1f));
    w->StopRoutine(a);
    StepSeconds(0.3f);
    EXPECT_EQ(w->stage, 1);
    EXPECT_EQ(other->stage, 2);
}

TEST_F(SchedulerTest, DelayedCallsKeepFiringWhileDisabledAndStopWhenDestroyed) {
    w->InvokeRepeating(&Waiter::Fire, 0.1f, 0.1f);
    // This disables the component, not its object. Delayed calls go on: 0.35 seconds covers the
    // calls at 0.1, 0.2 and 0.3, which makes 3.
    w->SetEnabled(false);
    StepSeconds(0.35f);
    EXPECT_EQ(w->fired, 3);
    EXPECT_TRUE(w->IsInvoking(&Waiter::Fire));
    w->CancelInvoke(&Waiter::Fire);
    EXPECT_FALSE(w->IsInvoking(&Waiter::Fire));
    StepSeconds(0.3f);
    EXPECT_EQ(w->fired, 3);

    // Leaves a call pending on an object that is then destroyed. Its counter cannot be read
    // afterwards, so the test is that stepping past the deadline works and the handle is empty.
    w->Invoke(&Waiter::Fire, 0.1f);
    world.Destroy(w->Object());
    StepSeconds(0.3f);
    EXPECT_FALSE(w);
}

TEST_F(SchedulerTest, ZeroDelayFiresInTheNextPassNotInsideTheCaller) {
    w->Invoke(&Waiter::Fire, 0.f);
    EXPECT_EQ(w->fired, 0);
    // With game time stopped, a call that needed even a little of it would never fire.
    world.time().timeScale = 0.f;
    Step();
    EXPECT_EQ(w->fired, 1) << "a zero delay needs no game time";
    // Asked for from inside a delayed call: it waits for the next pass.
    w->Invoke(&Waiter::FireAgain, 0.f);
    Step();
    EXPECT_EQ(w->fired, 1);
    Step();
    EXPECT_EQ(w->fired, 2);
}

TEST(EventTest, UnsubscribingDuringRaiseSkipsTheRemovedListener) {
    Event<int> e;
    std::vector<std::string> calls;
    // Declared before the listener because it captures both by reference. The listener's own
    // subscription comes last and so is dropped first when the test ends.
    Subscription b;
    Subscription late;
    Subscription a = e.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        b.Reset();                                                    // drop a later listener
        if (!late.Active()) late = e.Subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // The first listener removes b and adds late while the event is being raised. Neither is heard
    // in this round, so "a1" stands alone.
    e.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1"}));
    calls.clear();
    e.Raise(2);   // "late" joined during the first raise: heard from the second one on
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));
}

TEST(EventTest, DroppedSubscriptionUnsubscribesAndOutlivingTheEventIsSafe) {
    // Declared outside the block so that it lives longer than the event it is later attached to.
    Subscription keep;
    {
        Event<> e;
        int n = 0;
        {
            // Leaving the inner block destroys the subscription, which removes the listener. The
            // raise below must then leave n at 0.
            Subscription s = e.Subscribe([&] { ++n; });
            EXPECT_TRUE(e.HasListeners());
        }
        EXPECT_FALSE(e.HasListeners());
        e.Raise();
        EXPECT_EQ(n, 0);
        keep = e.Subscribe([] {});
    }
    keep.Reset();   // the event is gone: nothing to touch
    SUCCEED();
}

} // namespace
