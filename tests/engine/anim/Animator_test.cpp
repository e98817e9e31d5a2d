/*
 * Drives an Animator through a small state machine parsed from JSON and checks its state, its
 * normalized time and the events that reach components on the same object. The fixture builds that
 * object; a test then sets parameters or calls Play, steps the world and reads the animator and
 * the receivers' counters. The last two tests do without the fixture: one feeds faulty machines to
 * the parser, the other sets the controller field by resource name through the type registry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// The state Attack plays the clip Kick, so state names and clip names can be told apart, and
// Stunned describes its length on the state without any clip. Attack returns to Idle by exit time
// alone. Changing a length or an event time here changes the numbers expected in the tests below.
const char* kSoldier = R"({
  "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "Stun", "type": "bool"},
                 {"name": "Speed", "type": "float", "default": 0}],
  "clips": [{"name": "Idle", "length": 2.0, "loop": true},
            {"name": "Walk", "length": 1.0, "loop": true,
             "events": [{"time": 0.5, "function": "Footstep", "int": 7}]},
            {"name": "Kick", "length": 0.8, "events": [{"time": 0.4, "function": "Hit"}]}],
  "states": [{"name": "Idle"}, {"name": "Walk"}, {"name": "Attack", "clip": "Kick"},
             {"name": "Stunned", "length": 1.5, "loop": true}],
  "transitions": [
    {"from": "any", "to": "Stunned", "conditions": [{"parameter": "Stun"}]},
    {"from": "Stunned", "to": "Idle", "conditions": [{"parameter": "Stun", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}
  ]})";

std::shared_ptr<const AnimatorController> Soldier() {
    std::string error;
    auto ctl = AnimatorController::FromJson(Json::parse(kSoldier), error);
    // Puts the parser's message into the failure; the tests would otherwise run with a null
    // controller.
    EXPECT_TRUE(ctl) << error;
    return ctl;
}

// Two receiver types on the animated object; a third has no such method and is never called.
class Feet : public Component {
public:
    // Arguments in order of arrival; the Walk event carries the int 7.
    std::vector<int> steps;
    int hits = 0;
    void Footstep(int n) { steps.push_back(n); }
    void Hit() { ++hits; }
};
class StepSound : public Component {
public:
    int played = 0;
    // Takes no argument, yet must be called by the same event that hands Feet an int.
    void Footstep() { ++played; }
};
class Bystander : public Component {
public:
    int calls = 0;
};

class AnimatorTest : public testsupport::WorldTest {
protected:
    // The base class is constructed before this initializer runs, so Make can already use its
    // world.
    GameObject& body = Make("Soldier");
    Ref<Animator> anim;
    Ref<Feet> feet;
    Ref<StepSound> sound;

    void SetUp() override {
        // The controller names event functions as strings, so the methods are registered under
        // exactly those names.
        TypeRegistry::Global().Add<Feet>("AnimTestFeet").Method("Footstep", &Feet::Footstep).Method("Hit", &Feet::Hit);
        TypeRegistry::Global().Add<StepSound>("AnimTestStepSound").Method("Footstep", &StepSound::Footstep);
        TypeRegistry::Global().Add<Bystander>("AnimTestBystander");
        anim = body.AddComponent<Animator>();
        anim->controller = Soldier();
        feet = body.AddComponent<Feet>();
        sound = body.AddComponent<StepSound>();
        body.AddComponent<Bystander>();
    }
};

// Play without a time leaves the current state running. Walk lasts 1 s, so seconds and normalized
// time agree: 0.3 and a further 0.1 give 0.4.
TEST_F(AnimatorTest, PlayingTheCurrentStateContinuesIt) {
    anim->Play("Walk");
    StepSeconds(0.3f);
    float before = anim->NormalizedTime();
    EXPECT_NEAR(before, 0.3f, 1e-3f);
    anim->Play("Walk");
    // Exact equality, as no frame has passed and the second Play must not touch the time.
    EXPECT_EQ(anim->NormalizedTime(), before);
    StepSeconds(0.1f);
    EXPECT_NEAR(anim->NormalizedTime(), 0.4f, 1e-3f);

    anim->Play("Walk", 0.f);   // with a time: restart
    EXPECT_EQ(anim->NormalizedTime(), 0.f);
    anim->Play("Idle");
    EXPECT_TRUE(anim->IsInState("Idle"));
    EXPECT_EQ(anim->NormalizedTime(), 0.f);
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndExitTimeReturns) {
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    anim->SetTrigger("Attack");
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Attack");
    // Together with the step before, about 0.52 s of the 0.8 s clip has run, a normalized time
    // near 0.65. The next 0.4 s carries it past 1.0.
    StepSeconds(0.5f);
    EXPECT_EQ(anim->CurrentStateName(), "Attack");   // 0.8 s clip still running
    StepSeconds(0.4f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");     // exit time 1.0 reached
    StepSeconds(0.5f);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");     // the trigger was used up
    // Hit sits at 0.4 s of a clip that does not loop, so one attack gives one hit.
    EXPECT_EQ(feet->hits, 1);

    // a trigger with no transition from the current state waits for one
    anim->SetFloat("Speed", 1.f);
    // Speed 1 is above the threshold of 0.1, which moves Idle to Walk.
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Walk");
    anim->SetTrigger("Attack");
    // Walk does have a transition on Attack, so without this reset the next step would leave Walk.
    anim->ResetTrigger("Attack");
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Walk");

    // from any state, and back when the bool clears
    anim->SetBool("Stun", true);
    // Three frames instead of one show that the state holds while Stun stays true.
    Step(3);
    EXPECT_EQ(anim->CurrentStateName(), "Stunned");
    anim->SetBool("Stun", false);
    // One step only: Speed is still 1, so Idle would itself lead on to Walk in a later frame. The
    // check relies on a step taking no more than one transition here.
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
    // Has to exist before the calls whose messages it is to catch.
    LogCapture log;
    anim->Play("Walk");
    anim->Play("Dance");
    anim->SetTrigger("Jump");
    anim->SetBool("Speed", true);   // wrong type
    EXPECT_EQ(anim->CurrentStateName(), "Walk");
    // Still the default 0: a bool written to a float parameter is dropped, not converted.
    EXPECT_EQ(anim->GetFloat("Speed"), 0.f);
    EXPECT_TRUE(log.Contains("Dance"));
    EXPECT_TRUE(log.Contains("Jump"));
    EXPECT_TRUE(log.Contains("another type"));
}

// An event at 0.5 s of a 1 s looping clip, for 3 s of play at different frame lengths.
class EventPerLoop : public AnimatorTest, public testing::WithParamInterface<float> {};

TEST_P(EventPerLoop, FiresOncePerLoopOnEveryReceiver) {
    float dt = GetParam();
    anim->Play("Walk");
    // Each frame length gives a whole number of frames for 3 s: 180, 21, 12 and 10. Rounding is
    // needed because the float quotient may fall just under the whole number, and truncation would
    // lose a frame.
    Step(int(std::lround(3.f / dt)), dt);
    EXPECT_EQ(feet->steps, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(sound->played, 3);
    EXPECT_NEAR(anim->NormalizedTime(), 3.f, 1e-3f);
}

// With 0.25 a frame ends exactly on the event at 0.5 s, which must not count twice. With 0.3 and
// 1/7 the event falls inside a frame, between 0.3 and 0.6 for the former, and must not be skipped.
INSTANTIATE_TEST_SUITE_P(FrameLengths, EventPerLoop, testing::Values(1.f / 60.f, 1.f / 7.f, 0.25f, 0.3f));

struct HoldCase : testsupport::NamedCase {
    // A plain function pointer, so a case can only use a lambda without captures.
    void (*hold)(GameObject&, Animator&);
};
class HeldAnimator : public AnimatorTest, public testing::WithParamInterface<HoldCase> {};

// The hold begins at 0.25 s, before the event at 0.5 s. If the animator ran on for the 2 s, it
// would pass the event twice, at 0.5 and 1.5.
TEST_P(HeldAnimator, FiresNothingAndKeepsItsTime) {
    anim->Play("Walk");
    StepSeconds(0.25f);
    float before = anim->NormalizedTime();
    GetParam().hold(body, *anim);
    StepSeconds(2.f);
    EXPECT_TRUE(feet->steps.empty());
    EXPECT_EQ(anim->NormalizedTime(), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldAnimator, testing::Values(
    HoldCase{"SpeedZero", [](GameObject&, Animator& a) { a.speed = 0.f; }},
    HoldCase{"Disabled", [](GameObject&, Animator& a) { a.SetEnabled(false); }},
    HoldCase{"ObjectInactive", [](GameObject& o, Animator&) { o.SetActive(false); }},
    HoldCase{"GamePaused", [](GameObject& o, Animator&) { o.world().time().timeScale = 0.f; }}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the GamePaused case: the same zero time scale, but 1 s of unscaled time
// passes the event once.
TEST_F(AnimatorTest, UnscaledAnimatorRunsWhileTheGameIsPaused) {
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    anim->Play("Walk");
    world.time().timeScale = 0.f;
    StepSeconds(1.f);
    EXPECT_EQ(feet->steps.size(), 1u);
}

TEST_F(AnimatorTest, ClipLengthsByName) {
    EXPECT_EQ(anim->ClipLength("Kick"), 0.8f);
    EXPECT_EQ(anim->ClipLength("Stunned"), 1.5f);   // described on its state
    EXPECT_EQ(anim->ClipLength("Attack"), std::nullopt);   // a state name, not a clip
    std::vector<std::string> names;
    for (auto* c : anim->Clips()) names.push_back(c->name);
    // The clips come in their declared order, followed by the one described on the state Stunned.
    EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Walk", "Kick", "Stunned"}));
    anim->Play("Attack");
    // The state Attack reports the length of Kick, the clip it plays.
    EXPECT_FLOAT_EQ(anim->CurrentStateLength(), 0.8f);
    anim->controller = nullptr;
    EXPECT_EQ(anim->ClipLength("Kick"), std::nullopt);
}

TEST(AnimatorControllerJson, RefusesBrokenMachinesWithTheirPlace) {
    struct Bad { const char* json; const char* fragment; };
    // Each document breaks one rule, and the fragment ties the refusal to that rule. In the "does
    // not fit" case the condition has no mode; that form suits the bool and trigger conditions of
    // kSoldier, but not a float.
    const Bad cases[] = {
        {R"({"states": []})", "\"states\""},
        {R"({"states": [{"name": "A"}]})", "states[0]: no clip \"A\""},
        {R"({"states": [{"name": "A", "length": 0}]})", "\"length\" must be a number > 0"},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "unknown state \"B\""},
        {R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "any", "to": "A"}]})",
         "transitions[0]: needs a condition or an exit time"},
        {R"({"parameters": [{"name": "S", "type": "float"}], "states": [{"name": "A", "length": 1}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "S"}]}]})", "does not fit"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.1}]}]})", "events[0]"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(Json::parse(c.json), error)) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

} // namespace

namespace {

TEST(AnimatorSceneData, ControllerFieldNamesAResource) {
    // There is no fixture here, so the test registers the animation types itself before it looks
    // up "Animator".
    RegisterAnimTypes();
    std::string error;
    auto ctl = AnimatorController::FromJson(Json::parse(kSoldier), error);
    ctl->name = "Soldier";
    // Assets are shared by the whole process, which is why the test clears this kind at its end.
    Assets::Add<AnimatorController>("Soldier", ctl);

    World world;
    auto anim = world.CreateObject("Body")->AddComponent<Animator>();
    const TypeInfo* type = TypeRegistry::Global().Find("Animator");
    ASSERT_TRUE(type);
    std::vector<std::string> errors;
    FieldReadContext ctx;
    // The context holds only a pointer, so errors must outlive both reads.
    ctx.errors = &errors;
    EXPECT_TRUE(type->FindField("controller")->read(*anim, Json("Soldier"), ctx));
    EXPECT_EQ(anim->controller, ctl);
    EXPECT_FALSE(type->FindField("controller")->read(*anim, Json("Nobody"), ctx));
    // Exactly one error: the successful read added none, and the failed one is about to be
    // indexed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Nobody"), std::string::npos);
    Assets::ClearKind<AnimatorController>();
}

} // namespace
