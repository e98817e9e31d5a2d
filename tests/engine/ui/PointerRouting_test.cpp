#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

struct TopMostCase : testsupport::NamedCase {
    Json frontExtra;       // extra components on the front button
    int backOrder, frontOrder;   // sorting orders of their canvases (equal: one canvas)
    std::vector<std::string> expected;
};

class TopMostClick : public uitest::UiScene, public testing::WithParamInterface<TopMostCase> {};

TEST_P(TopMostClick, ReachesTheTopMostTargetOnly) {
    const auto& c = GetParam();
    if (c.backOrder == c.frontOrder) {
        Build({LogObject(), Canvas("Canvas", 0, {FullButton("Back"), FullButton("Front", c.frontExtra)})});
    } else {
        // The front button comes later in the scene, but its canvas may sort below the other.
        Build({LogObject(), Canvas("BackCanvas", c.backOrder, {FullButton("Back")}),
               Canvas("FrontCanvas", c.frontOrder, {FullButton("Front", c.frontExtra)})});
    }
    Tap({640, 360});
    EXPECT_EQ(Log().calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stacks, TopMostClick,
    testing::Values(
        TopMostCase{"LaterSiblingOnTop", Json::array(), 0, 0, {"Front"}},
        TopMostCase{"GroupNotBlockingLetsItThrough", {{{"type", "CanvasGroup"}, {"fields", {{"blocksRaycasts", false}}}}},
                    0, 0, {"Back"}},
        // Not interactable still catches the pointer: the click is swallowed, not passed on.
        TopMostCase{"NonInteractableGroupStillBlocks", {{{"type", "CanvasGroup"}, {"fields", {{"interactable", false}}}}},
                    0, 0, {}},
        TopMostCase{"HigherSortingCanvasWins", Json::array(), 1, 0, {"Back"}}),
    [](const auto& info) { return std::string(info.param.name); });

using ClickByPath = uitest::UiScene;

TEST_F(ClickByPath, GoesThroughTheHitTest) {
    Build({LogObject(), Canvas("Canvas", 0, {FullButton("Back"), FullButton("Front")})});
    LogCapture log;
    EXPECT_FALSE(ui.Click("Canvas/Back"));    // covered: the front one takes it, as a finger would
    EXPECT_TRUE(log.Contains("Canvas/Front"));
    EXPECT_TRUE(ui.Click("Canvas/Front"));
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"Front", "Front"}));
    EXPECT_FALSE(ui.Click("Canvas/Missing"));
}

// A scripted run reaches the interface by path and, when asked to follow the input, by touches and the mouse.
TEST_F(ClickByPath, ScriptedClicksTouchesAndMouseReachButtons) {
    Build({LogObject(), Canvas("Canvas", 0, {FullButton("Front")})});
    Input& input = world.GetModule<Input>();
    std::string error;
    auto script = InputScript::Parse(Json::parse(R"([
        {"frame": 1, "click": "Canvas/Front"},
        {"frame": 2, "touch": 3, "phase": "began", "x": 640, "y": 360},
        {"frame": 3, "touch": 3, "phase": "ended", "x": 640, "y": 360},
        {"frame": 4, "mouse": [600, 300]},
        {"frame": 4, "mouseButton": 0}
    ])"), "test", error);
    ASSERT_TRUE(script) << error;
    script->Attach(input);
    Step(6);
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"Front"})) << "pointers are not followed unless asked";
    ui.settings.followInputPointers = true;
    auto again = InputScript::Parse(Json::parse(R"([
        {"frame": 7, "touch": 3, "phase": "began", "x": 640, "y": 360},
        {"frame": 8, "touch": 3, "phase": "ended", "x": 640, "y": 360},
        {"frame": 9, "mouse": [600, 300]},
        {"frame": 9, "mouseButton": 0}
    ])"), "test", error);
    ASSERT_TRUE(again) << error;
    again->Attach(input);
    Step(5);
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"Front", "Front", "Front"}));
}

} // namespace
