// The small widgets of the tutorial screens: the spotlight overlay that lets touches through its hole
// only, and the knob that shows how the joystick is pushed.
#include <ostream>
#include <string>

#include "PartsFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/missions/MovingHand.h"
#include "game/missions/SpotlightRaycast.h"
#include "game/missions/TextScaleLoop.h"
#include "game/missions/TutorKnob.h"

namespace missiontest {
namespace {

struct SpotCase {
    const char* name;
    eng::vec2 offset;   // px from the screen centre, which is the hole's centre
    bool reachesButton;
    friend std::ostream& operator<<(std::ostream& out, const SpotCase& c) { return out << c.name; }
};

class Spotlight : public PartsTest, public testing::WithParamInterface<SpotCase> {};

// A button under a full-screen overlay whose hole (radius 0.1 of its size) sits on the button.
TEST_P(Spotlight, TouchesInsideTheHoleReachTheButtonAndTheOverlayCatchesTheRest) {
    auto& buttonObject = Ui("Button", nullptr, {0.f, 0.f}, {600.f, 600.f});
    buttonObject.AddComponent<eng::Image>();
    int clicks = 0;
    buttonObject.AddComponent<eng::Button>()->onClick.AddListener([&] { ++clicks; });
    auto& overlay = Ui("Overlay");
    auto rect = overlay.GetComponent<eng::RectTransform>();
    rect->anchorMin = {0.f, 0.f};
    rect->anchorMax = {1.f, 1.f};
    rect->sizeDelta = {0.f, 0.f};
    overlay.AddComponent<eng::Image>()->color = {0.f, 0.f, 0.f, 0.7f};
    auto spot = overlay.AddComponent<SpotlightRaycast>();
    spot->overlayRect = rect;
    spot->holeCenterUV = {0.5f, 0.5f};
    spot->radius = 0.1f;
    Step();

    world.GetModule<eng::UiModule>().settings.followInputPointers = true;   // the mouse reaches the interface
    auto& input = world.GetModule<eng::Input>();
    input.QueueMousePosition(eng::vec2(640.f, 360.f) + GetParam().offset);
    input.QueueMouseButton(0, true);
    Step();
    input.QueueMouseButton(0, false);
    Step(2);
    EXPECT_EQ(clicks, GetParam().reachesButton ? 1 : 0);
}

// The hole is 0.1 of the overlay's width across (128 px) and of its height up and down (72 px).
INSTANTIATE_TEST_SUITE_P(Points, Spotlight,
                         testing::Values(SpotCase{"Centre", {0.f, 0.f}, true}, SpotCase{"InsideTheRim", {120.f, 0.f}, true},
                                         SpotCase{"JustOutside", {136.f, 0.f}, false},
                                         SpotCase{"OutsideUpwardsOnAWideScreen", {0.f, 80.f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KnobCase {
    const char* name;
    bool horizontal, toLeft;
    eng::vec2 pushedBy;   // from the start, at the end of one push
    friend std::ostream& operator<<(std::ostream& out, const KnobCase& c) { return out << c.name; }
};

class Knob : public PartsTest, public testing::WithParamInterface<KnobCase> {};

TEST_P(Knob, PushesInRealTimeAndIsBackAtItsStartWhenSwitchedOff) {
    const KnobCase& c = GetParam();
    HoldTime();   // the briefing holds the game: the knob moves all the same
    auto& knob = Ui("Knob", nullptr, {200.f, 100.f}, {60.f, 60.f});
    knob.SetActive(false);
    auto demo = knob.AddComponent<TutorKnob>();
    demo->MoveHorizontal = c.horizontal;
    demo->MoveToLeft = c.toLeft;
    knob.SetActive(true);
    StepSeconds(0.6f);   // one push of 0.5 s, then the rest
    auto rect = knob.GetComponent<eng::RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, 200.f + c.pushedBy.x, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition.y, 100.f + c.pushedBy.y, 0.01f);
    StepSeconds(1.2f);   // the next push has begun
    EXPECT_GT(glm::length(rect->anchoredPosition - eng::vec2(200.f, 100.f) - c.pushedBy), 1.f);

    knob.SetActive(false);
    EXPECT_EQ(rect->anchoredPosition, eng::vec2(200.f, 100.f));
    Step(30);
    EXPECT_EQ(rect->anchoredPosition, eng::vec2(200.f, 100.f)) << "nothing moves it while off";
}

INSTANTIATE_TEST_SUITE_P(Pushes, Knob,
                         testing::Values(KnobCase{"Up", false, false, {0.f, 120.f}}, KnobCase{"HorizontalGoesToMinusX", true, false, {-120.f, 0.f}},
                                         KnobCase{"ToLeftGoesToPlusX", true, true, {120.f, 0.f}}),
                         [](const auto& info) { return std::string(info.param.name); });

class Widgets : public PartsTest {};

TEST_F(Widgets, TheHandSlidesAlongItsAngleAndBackInGameTime) {
    auto& hand = Ui("Hand", nullptr, {10.f, 20.f}, {40.f, 40.f});
    auto moving = hand.AddComponent<MovingHand>();
    moving->distance = 100.f;
    moving->duration = 1.f;
    moving->angle = 90.f;
    auto rect = hand.GetComponent<eng::RectTransform>();
    Step();
    StepSeconds(1.f);
    EXPECT_NEAR(rect->anchoredPosition.x, 10.f, 0.01f);
    EXPECT_NEAR(rect->anchoredPosition.y, 120.f, 0.5f) << "straight up at 90 degrees";
    StepSeconds(1.f);
    EXPECT_NEAR(rect->anchoredPosition.y, 20.f, 0.5f) << "and back";
    HoldTime();
    const eng::vec2 held = rect->anchoredPosition;
    StepSeconds(0.5f);
    EXPECT_EQ(rect->anchoredPosition, held) << "game time: it waits while the game stands still";
}

TEST_F(Widgets, APulsingTextShrinksAwayWhiteOnResetAndAHiddenOneIgnoresIt) {
    auto& hint = Ui("Hint");
    auto loop = hint.AddComponent<TextScaleLoop>();
    loop->TutorText = TextOn(hint, "Tap here");
    Step();
    StepSeconds(0.5f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 1.1f, 0.01f);
    EXPECT_LT(loop->TutorText->color.b, 0.1f) << "yellow at the top of the beat";

    loop->ResetText();
    StepSeconds(0.4f);
    EXPECT_FALSE(hint.ActiveSelf());
    EXPECT_EQ(loop->TutorText->color, eng::Color::White());
    EXPECT_NEAR(hint.transform().LocalScale().x, 0.f, 0.01f);

    loop->ResetText();   // hidden: nothing to dismiss
    EXPECT_FALSE(hint.ActiveSelf());
}

} // namespace
} // namespace missiontest
