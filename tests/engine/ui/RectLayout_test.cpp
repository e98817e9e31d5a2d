/*
 * Checks where a rectangle lands on screen for given anchors, pivot, offset and canvas scaling.
 * Each case builds one panel under a 1280x720 reference canvas, then resizes the screen twice and
 * compares the corners in pixels. The same corners are then probed through the hit test, so
 * drawing geometry and touch geometry cannot drift apart unnoticed.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/RectTransform.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

struct Screen {
    vec2 size;
    vec2 bottomLeft, topRight;   // expected corners, px
};
// The layout fields are in canvas units, while the corners expected in each screen are in pixels.
struct CornerCase : testsupport::NamedCase {
    float match;                 // canvas: 0 match width, 1 match height
    vec2 anchorMin, anchorMax, pivot, position, size;
    Screen screens[2];
};

class RectCorners : public uitest::UiScene, public testing::WithParamInterface<CornerCase> {};

TEST_P(RectCorners, FollowAnchorsPivotAndCanvasScale) {
    const auto& c = GetParam();
    Json panel = {{"name", "Panel"},
                  {"components",
                   {{{"type", "RectTransform"},
                     {"fields",
                      {{"anchorMin", {c.anchorMin.x, c.anchorMin.y}},
                       {"anchorMax", {c.anchorMax.x, c.anchorMax.y}},
                       {"pivot", {c.pivot.x, c.pivot.y}},
                       {"anchoredPosition", {c.position.x, c.position.y}},
                       {"sizeDelta", {c.size.x, c.size.y}}}}}}}};
    Json canvas = Canvas("Canvas", 0, {panel});
    // Index 1 relies on the order in which the Canvas helper lists its components: the
    // RectTransform first, the Canvas second.
    canvas["components"][1]["fields"]["matchWidthOrHeight"] = c.match;
    Build({canvas});
    RectTransform& rect = *world.Find("Canvas/Panel")->GetComponent<RectTransform>();

    for (const Screen& s : c.screens) {
        // The panel is not rebuilt between sizes, so the second pass also proves that a resize
        // reaches a layout that has already been read.
        ui.SetScreenSize(s.size);
        // Corner 0 is the bottom left and corner 2 the top right; for an upright rectangle these
        // two fix the other pair.
        auto corners = rect.WorldCorners();
        SCOPED_TRACE(testing::Message() << "screen " << s.size.x << "x" << s.size.y);
        EXPECT_NEAR(corners[0].x, s.bottomLeft.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, s.bottomLeft.y, 1e-3f);
        EXPECT_NEAR(corners[2].x, s.topRight.x, 1e-3f);
        EXPECT_NEAR(corners[2].y, s.topRight.y, 1e-3f);
        // The touch test agrees with the corners, to a hair on either side.
        EXPECT_TRUE(rect.ContainsScreenPoint(s.bottomLeft + vec2(0.01f)));
        // The 0.01 px step is ten times the corner tolerance, so a corner that passes above cannot
        // flip these probes.
        EXPECT_FALSE(rect.ContainsScreenPoint(s.bottomLeft - vec2(0.01f)));
        EXPECT_TRUE(rect.ContainsScreenPoint(s.topRight - vec2(0.01f)));
        EXPECT_FALSE(rect.ContainsScreenPoint(s.topRight + vec2(0.01f, 0.f)));
    }
}

// With match width, a 1920 px screen scales by 1920 / 1280 = 1.5: the right edge is 1920 - 10 *
// 1.5 = 1905 and the left 1905 - 100 * 1.5 = 1755. In the bottom strip the pivot sits at 0.25 *
// 1280 + 30 = 350, so the left edge is 350 - 0.25 * 1280 = 30.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RectCorners,
    testing::Values(
        CornerCase{"Centred", 0.f, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
                   {Screen{{1280, 720}, {540, 310}, {740, 410}}, Screen{{2560, 1440}, {1080, 620}, {1480, 820}}}},
        CornerCase{"StretchedWithInsets", 0.f, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20},
                   {Screen{{1280, 720}, {20, 10}, {1260, 710}}, Screen{{2560, 1440}, {40, 20}, {2520, 1420}}}},
        // A wider screen: matching height keeps canvas units as pixels, matching width scales by 1.5.
        CornerCase{"TopRightMatchHeight", 1.f, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
                   {Screen{{1280, 720}, {1170, 660}, {1270, 710}}, Screen{{1920, 720}, {1810, 660}, {1910, 710}}}},
        CornerCase{"TopRightMatchWidth", 0.f, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
                   {Screen{{1280, 720}, {1170, 660}, {1270, 710}}, Screen{{1920, 720}, {1755, 630}, {1905, 705}}}},
        CornerCase{"BottomStripOffCentrePivot", 0.f, {0, 0}, {1, 0}, {0.25f, 0}, {30, 40}, {0, 80},
                   {Screen{{1280, 720}, {30, 40}, {1310, 120}}, Screen{{640, 360}, {15, 20}, {655, 60}}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
