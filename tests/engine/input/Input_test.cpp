/*
 * Raw events are queued on a World's Input module, the world is stepped, and the state that game
 * code would read in that frame is compared with the expected one. Queued events have no effect
 * before Step(), and changes that would hide each other within one gap are spread over following
 * frames. On-screen joysticks turn the same pointer events into axis values. Input scripts go
 * through Parse or ParseText, then Attach, and from then on each world step feeds the entries that
 * have become due. Their tests record a short text per frame, so a whole run is compared at once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// Gives each test a fresh world with its Input module, plus helpers that pack the three button
// queries into one short string. Comparing strings checks the flags that must be off as well as
// those that must be on.
class InputTest : public testsupport::WorldTest {
protected:
    // This initialiser needs the world to exist already, which holds because the base class is
    // constructed before the members of this one.
    Input& input = world.GetModule<Input>();

    // "Hd" held+down, "Hu"... one letter per flag that is set: H held, D down, U up, "-" none.
    std::string KeyFlags(const std::string& key) const {
        // Letters are appended in a fixed order, so a press reads "HD" in its first frame and "H"
        // while it lasts. A release reads plain "U", since the key no longer counts as held in the
        // frame that reports it.
        std::string s;
        if (input.GetKey(key)) s += 'H';
        if (input.GetKeyDown(key)) s += 'D';
        if (input.GetKeyUp(key)) s += 'U';
        return s.empty() ? "-" : s;
    }
    std::string ButtonFlags(int b) const {
        std::string s;
        if (input.GetMouseButton(b)) s += 'H';
        if (input.GetMouseButtonDown(b)) s += 'D';
        if (input.GetMouseButtonUp(b)) s += 'U';
        return s.empty() ? "-" : s;
    }
};

// What is queued before each frame, and what the key reads in that frame.
struct EdgeCase : testsupport::NamedCase {
    // May be shorter than the expected list: later frames then run with nothing queued, which
    // shows what carries over. Order inside one inner list matters.
    std::vector<std::vector<bool>> queuedBeforeFrame;   // key events (down?) queued before frame i
    std::vector<std::string> expected;                   // flags per frame
};

// WithParamInterface is used instead of TestWithParam because InputTest already brings in
// testing::Test, and a second copy of that base would be ambiguous.
class KeyEdges : public InputTest, public testing::WithParamInterface<EdgeCase> {};

// Sends the same changes to a key and to a mouse button, records both after each step, and
// compares the two histories with one expected list.
TEST_P(KeyEdges, EveryChangeGetsItsOwnFrame) {
    const auto& c = GetParam();
    std::vector<std::string> keys, buttons;
    // The expected list sets the number of frames, so the test can watch events drain after the
    // last one was queued.
    for (size_t f = 0; f < c.expected.size(); ++f) {
        if (f < c.queuedBeforeFrame.size())
            for (bool down : c.queuedBeforeFrame[f]) {
                input.QueueKey("Space", down);
                input.QueueMouseButton(1, down);
            }
        Step();
        keys.push_back(KeyFlags("Space"));
        buttons.push_back(ButtonFlags(1));
    }
    EXPECT_EQ(keys, c.expected);
    EXPECT_EQ(buttons, c.expected);   // mouse buttons follow the same rule
}

// In PressReleasePressInOneGap three changes arrive before frame 0. That frame takes the press
// ("HD"), the release waits for frame 1 ("U"), the second press for frame 2 ("HD"), and frame 3
// just holds ("H"). Events that change nothing use up no frame: in RepeatedDownIsNoNewPress the
// second press leaves frame 1 at "H", and the doubled release gives one "U" followed directly by
// "-".
INSTANTIATE_TEST_SUITE_P(Frames, KeyEdges, testing::Values(
    EdgeCase{"PressHoldRelease", {{true}, {}, {false}}, {"HD", "H", "U", "-"}},
    EdgeCase{"TapBetweenTwoFrames", {{true, false}}, {"HD", "U", "-"}},
    EdgeCase{"PressReleasePressInOneGap", {{true, false, true}}, {"HD", "U", "HD", "H"}},
    EdgeCase{"RepeatedDownIsNoNewPress", {{true}, {true}, {false, false}}, {"HD", "H", "U", "-"}},
    EdgeCase{"ReleaseWithoutPress", {{false}}, {"-", "-"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Began and Moved merge into one frame, which keeps the Began phase but already has the moved
// position (14, 13). Ended has to wait for the next frame, or game code would never see the touch
// begin. Its delta is measured from the last position shown: (20 - 14, 10 - 13) = (6, -3). One
// step later the touch is gone from the list.
TEST_F(InputTest, TouchThatBeginsAndEndsBetweenFramesShowsBothPhases) {
    input.QueueTouch(3, TouchPhase::Began, {10, 10});
    input.QueueTouch(3, TouchPhase::Moved, {14, 13});
    input.QueueTouch(3, TouchPhase::Ended, {20, 10});
    Step();
    // ASSERT rather than EXPECT, because the next lines index element 0 and must not run on an
    // empty list.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, vec2(14, 13));
    Step();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[0].deltaPosition, vec2(6, -3));
    Step();
    EXPECT_EQ(input.TouchCount(), 0);
}

// The delta belongs to one frame: (8 - 5, 9 - 5) = (3, 4) when the move is applied, then zero
// while the finger rests. Without that reset, code that adds up deltas would keep drifting under a
// still finger.
TEST_F(InputTest, TouchWithoutNewsIsStationaryWithZeroDelta) {
    input.QueueTouch(0, TouchPhase::Began, {5, 5});
    Step();
    input.QueueTouch(0, TouchPhase::Moved, {8, 9});
    Step();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].deltaPosition, vec2(3, 4));
    Step();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input.Touches()[0].deltaPosition, vec2(0, 0));
}

// ---------------- joysticks ----------------

TEST_F(InputTest, FirstMousePositionIsNoMovement) {
    input.QueueMousePosition({600, 400});   // the window reports where the pointer already is
    Step();
    EXPECT_EQ(input.MouseDelta(), vec2(0.f));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.f);
    // The earlier report now serves as the baseline, so the delta is 610 - 600 = 10. Only the sign
    // of the axis is checked, which leaves its scaling free to change.
    input.QueueMousePosition({610, 400});
    Step();
    EXPECT_EQ(input.MouseDelta(), vec2(10.f, 0.f));
    EXPECT_GT(input.GetAxisRaw("Mouse X"), 0.f);
}

// Adds one joystick with a known area, so that expected values can be worked out as (pointer -
// centre) / reach.
class JoystickTest : public InputTest {
protected:
    OnScreenJoystick& joy = input.AddJoystick("JoyLeft");
    void SetUp() override { joy.SetRect({0, 0}, {200, 200}); }   // centre (100, 100), reach 100 px
};

TEST_F(JoystickTest, FoundByNameAndDrivenByATouchThatStartsInside) {
    // Addresses are compared, since an equal-looking second joystick would leave existing
    // references pointing at one that no longer gets input.
    EXPECT_EQ(&input.AddJoystick("JoyLeft"), &joy);   // the name is taken: same joystick
    int drags = 0;
    auto sub = joy.OnDrag.Subscribe([&] { ++drags; });

    // 50 px right of the centre with a reach of 100 px gives 0.5. The press alone moves the knob,
    // without waiting for a move event.
    input.QueueTouch(0, TouchPhase::Began, {150, 100});
    Step();
    EXPECT_FLOAT_EQ(input.JoystickHorizontal("JoyLeft"), 0.5f);
    EXPECT_FLOAT_EQ(input.JoystickVertical("JoyLeft"), 0.f);

    // The offset is (0, 300), three times the reach, so the vertical value stops at 1. Larger y
    // counts as up.
    input.QueueTouch(0, TouchPhase::Moved, {100, 400});   // far above: clamped to the rim
    Step();
    EXPECT_FLOAT_EQ(input.JoystickHorizontal("JoyLeft"), 0.f);
    EXPECT_FLOAT_EQ(input.JoystickVertical("JoyLeft"), 1.f);
    EXPECT_EQ(drags, 2);

    Step();   // a stationary finger keeps the knob where it is
    EXPECT_FLOAT_EQ(input.JoystickVertical("JoyLeft"), 1.f);

    // The knob returns to the centre in the frame that reports the end of the touch, not one frame
    // later.
    input.QueueTouch(0, TouchPhase::Ended, {100, 400});
    Step();
    EXPECT_FLOAT_EQ(input.JoystickVertical("JoyLeft"), 0.f);
}

// A finger is bound to the joystick by where it begins. Finger 0 stays unbound even after sliding
// to (150, 100), which would otherwise read 0.5, and it doesn't block finger 1, whose start at x =
// 50 gives (50 - 100) / 100 = -0.5.
TEST_F(JoystickTest, TouchStartingOutsideNeverDrivesIt) {
    input.QueueTouch(0, TouchPhase::Began, {500, 100});
    Step();
    input.QueueTouch(0, TouchPhase::Moved, {150, 100});   // slides into the area
    Step();
    EXPECT_EQ(joy.Horizontal(), 0.f);
    input.QueueTouch(1, TouchPhase::Began, {50, 100});    // a second finger inside does
    Step();
    EXPECT_FLOAT_EQ(joy.Horizontal(), -0.5f);
}

TEST_F(JoystickTest, DisabledReadsZeroAndIgnoresPointers) {
    // Mouse button 0 drives the joystick as a finger does. The press is queued ahead of the
    // position, yet the drag starts at (100, 150), because both are applied within the same step.
    input.QueueMouseButton(0, true);
    input.QueueMousePosition({100, 150});
    Step();
    EXPECT_FLOAT_EQ(joy.Vertical(), 0.5f);
    // Disabling acts at once: the next read is zero with no step in between. The mouse button
    // stays down for the rest of the test, so a drag that was merely paused would show up again
    // after enabling.
    joy.SetEnabled(false);
    EXPECT_EQ(input.JoystickVertical("JoyLeft"), 0.f);
    input.QueueMousePosition({100, 200});
    Step();
    EXPECT_EQ(joy.Vertical(), 0.f);
    joy.SetEnabled(true);   // the old drag was dropped: nothing until a new press
    Step();
    EXPECT_EQ(joy.Vertical(), 0.f);
}

// Lookup by name returns null for an unknown joystick, while the value queries answer 0, so
// callers that only read values need no check.
TEST_F(JoystickTest, UnknownNameReadsZero) {
    EXPECT_EQ(input.FindJoystick("JoyRight"), nullptr);
    EXPECT_EQ(input.JoystickHorizontal("JoyRight"), 0.f);
}

// ---------------- scripted input ----------------

const char* kScript = R"({"events": [
    {"frame": 2, "key": "Space"},
    {"frame": 2, "key": "LeftShift", "down": true},
    {"frame": 5, "key": "LeftShift", "down": false},
    {"frame": 3, "touch": 1, "phase": "began", "x": 100, "y": 200},
    {"frame": 4, "touch": 1, "phase": "moved", "x": 110, "y": 190},
    {"frame": 4, "touch": 1, "phase": "ended", "x": 110, "y": 190},
    {"time": 0.1, "joystick": "JoyLeft", "x": 0, "y": 1},
    {"frame": 6, "axis": "Horizontal", "value": -1},
    {"frame": 8, "axis": "Horizontal", "value": null},
    {"frame": 7, "mouse": [30, 40]},
    {"frame": 7, "mouseButton": 0}
]})";

// Plays kScript in a new world for nine frames and returns one line of text per frame. Anything
// left over from an earlier run would show as a difference between two traces.
std::vector<std::string> RunScript() {
    std::string error;
    auto script = InputScript::Parse(nlohmann::ordered_json::parse(kScript), "test", error);
    EXPECT_TRUE(script) << error;
    World world;
    Input& input = world.GetModule<Input>();
    // Attached before the first step, so entries for frame 1 would still be in time.
    script->Attach(input);
    std::vector<std::string> trace;
    // The last entry is due in frame 8, so nine frames reach the end of the script and also show
    // the frame after it.
    for (int f = 1; f <= 9; ++f) {
        world.Step(1.f / 60.f);
        std::string s = std::to_string(world.time().frameCount) + ":";
        for (const char* key : {"Space", "LeftShift"}) {
            if (input.GetKeyDown(key)) s += std::string(" ") + key + "v";
            if (input.GetKeyUp(key)) s += std::string(" ") + key + "^";
        }
        // The phase is written as its enum number: in the expected trace 0 stands for began and 3
        // for ended.
        for (auto& t : input.Touches())
            s += " touch" + std::to_string(t.fingerId) + "/" + std::to_string(int(t.phase)) + "@" +
                 std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y));
        // No joystick is added in this world, yet the name reads non-zero from frame 6 on, because
        // the script supplies the value. It stays until another entry changes it.
        if (input.JoystickVertical("JoyLeft") != 0.f) s += " joy";
        if (input.GetAxisRaw("Horizontal") != 0.f) s += " h" + std::to_string(int(input.GetAxisRaw("Horizontal")));
        if (input.GetMouseButtonDown(0)) s += " click@" + std::to_string(int(input.MousePosition().x));
        if (input.GetMouseButtonUp(0)) s += " release";
        trace.push_back(s);
    }
    EXPECT_TRUE(script->Finished());
    return trace;
}

// An entry without "down" is a tap: Space goes down in frame 2 and up in frame 3, and mouse button
// 0 does the same in frames 7 and 8. An axis value holds until a null entry ends it, so -1 shows
// in frames 6 and 7 only.
TEST(InputScriptTest, SameScriptGivesTheSameFrameExactSequence) {
    auto first = RunScript();
    auto second = RunScript();
    EXPECT_EQ(first, second);
    // at 60 frames per second, time 0.1 is first reached in frame 6
    std::vector<std::string> expected = {
        "1:",
        "2: Spacev LeftShiftv",
        "3: Space^ touch1/0@100,200",
        "4: touch1/3@110,190",   // moved and ended within one gap: one frame, ended, at the last position
        "5: LeftShift^",
        "6: joy h-1",
        "7: joy h-1 click@30",
        "8: joy release",
        "9: joy",
    };
    EXPECT_EQ(first, expected);
}

TEST(InputScriptTest, MalformedScriptsAreRefusedWithTheEntry) {
    struct Bad { const char* json; const char* fragment; };
    // Several numbers are picked to slip through careless conversion. 4294967296 is 2^32 and
    // becomes 0 if cut to 32 bits before the range check, 1e39 fits a double but not a float, and
    // the twenty-digit frame number exceeds 64-bit integers.
    const Bad cases[] = {
        {R"({"events": 3})", "expected a list"},
        {R"([{"key": "Space"}])", "event 0: needs exactly one of"},
        {R"([{"frame": 1, "key": "A"}, {"frame": -2, "key": "A"}])", "event 1: \"frame\""},
        {R"([{"frame": 1, "touch": 0, "phase": "wiggle", "x": 1, "y": 1}])", "\"phase\""},
        {R"([{"frame": 1, "joystick": "JoyLeft", "x": 1}])", "needs numbers"},
        {R"([{"frame": 1, "jump": true}])", "no action"},
        {R"([{"frame": 1, "key": "S", "dwn": true}])", "event 0: unknown key \"dwn\""},
        {R"([{"frame": 1, "key": "Spcae"}])", "unknown key name \"Spcae\""},
        {R"([{"frame": 1, "key": "a"}])", "unknown key name \"a\""},
        {R"([{"frame": 1, "key": "A", "click": "Canvas/Play"}])", "two actions"},
        {R"([{"frame": 1, "mouseButton": 4294967296}])", "\"mouseButton\" must be 0..6"},
        {R"([{"frame": 1, "mouse": [1, 1e39]}])", "\"mouse\" must be [x, y]"},
        {R"([{"frame": 99999999999999999999, "key": "A"}])", "\"frame\""},
        {R"([{"frame": 1, "axis": "Horizontal", "value": 1, "x": 2}])", "unknown key \"x\""},
        {R"([{"frame": 1, "touch": 4294967296, "phase": "began", "x": 1, "y": 1}])", "finger id"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto script = InputScript::Parse(nlohmann::ordered_json::parse(c.json), "bad.json", error);
        EXPECT_FALSE(script) << c.json;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    }
}

// A refused entry of a file is found by its line and column; a broken file by the parser's position.
TEST(InputScriptTest, FileErrorsCarryLineAndColumn) {
    struct Case {
        const char* name;
        const char* text;
        const char* prefix;
    };
    // The bracket inside the "comment" string must not be mistaken for the start of the event list
    // when the entry is located. For RootList two newlines and three spaces precede the brace,
    // which gives 3:4.
    const Case cases[] = {
        {"UnknownKeyOnLine4", "{\"comment\": \"[not a list\",\n \"events\": [\n  {\"frame\": 1, \"key\": \"A\"},\n  {\"frame\": 2, \"key\": \"A\", \"dwn\": true}\n]}",
         "run.json:4:3: event 1: unknown key"},
        {"RootList", "[\n\n   {\"time\": -1, \"key\": \"A\"}]", "run.json:3:4: event 0: \"time\""},
        {"SyntaxError", "[\n {\"frame\": 1,, }]", "run.json:2:14: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(InputScript::ParseText(c.text, "run.json", error));
        // Searching backwards from position 0 can only match at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(error.rfind(c.prefix, 0), 0u) << error;
    }
}

// Entries may be listed in any order: each is fed in its frame, those due together in file order, and
// entries still ahead cost nothing per frame.
TEST(InputScriptTest, FeedsOutOfOrderEntriesAtTheirFramesInFileOrder) {
    std::string error;
    auto script = InputScript::ParseText(R"([
        {"frame": 3, "key": "B"},
        {"time": 0.02, "key": "C", "down": true},
        {"frame": 1, "key": "A"},
        {"frame": 2, "key": "C", "down": false},
        {"frame": 1000000, "key": "D"}])", "order.json", error);
    ASSERT_TRUE(script) << error;
    World world;
    Input& input = world.GetModule<Input>();
    script->Attach(input);
    std::vector<std::string> downs;
    for (int f = 1; f <= 4; ++f) {
        world.Step(1.f / 60.f);
        std::string s;
        for (const char* key : {"A", "B", "C"}) {
            if (input.GetKeyDown(key)) s += std::string(key) + "v";
            if (input.GetKeyUp(key)) s += std::string(key) + "^";
        }
        downs.push_back(s);
    }
    // Frame 2 has both C entries due (0.02 s is first reached there); file order puts the press first,
    // so the release carries to frame 3.
    EXPECT_EQ(downs, (std::vector<std::string>{"Av", "A^Cv", "BvC^", "B^"}));
    // Only the entry for frame 1000000 is left; everything that was due has been taken off the
    // list.
    EXPECT_EQ(script->Pending(), 1u);

    // A long script costs per entry fed, not per entry per frame (timed in the optimised build).
#ifdef NDEBUG
    constexpr int kEntries = 200000;
    constexpr double kLimit = 5.0;
#else
    constexpr int kEntries = 20000;
    // Effectively no limit: unoptimised builds run the same steps without judging the time.
    constexpr double kLimit = 1e9;
#endif
    std::string big = "[";
    // Frames start at 100000, far beyond the 2000 steps below, so no entry becomes due. Looking at
    // all of them each frame would take 2000 * 200000 = 400 million visits.
    for (int i = 0; i < kEntries; ++i) big += (i ? "," : "") + std::string("{\"frame\": ") + std::to_string(100000 + i) + ", \"key\": \"A\"}";
    big += "]";
    auto longScript = InputScript::ParseText(big, "long.json", error);
    ASSERT_TRUE(longScript) << error;
    World second;
    longScript->Attach(second.GetModule<Input>());
    // The clock starts after parsing and attaching, so only the steps are measured.
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < 2000; ++f) second.Step(1.f / 60.f);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(longScript->Pending(), size_t(kEntries));
    EXPECT_LT(seconds, kLimit) << "every frame scanned every entry";
}

TEST(InputScriptTest, UnreadableFileIsLoggedNotFatal) {
    LogCapture log;
    EXPECT_FALSE(InputScript::Load("/nonexistent/script.json"));
    EXPECT_TRUE(log.Contains("/nonexistent/script.json"));
}

} // namespace
