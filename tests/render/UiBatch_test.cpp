/*
 * Checks the triangles that UiBatch builds for images and texts. The fixture sets up a canvas with
 * one image; a test changes that image, calls Draw for a new batch, and then probes screen points
 * with Covers or reads the vertices directly. Screen y grows upwards, so the bottom of the image
 * has the smaller y. Only the text test loads a font.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "support/WorldFixture.h"
#include "support/NamedCase.h"

namespace {

using eng::vec2;

// A 1000 px square screen, a canvas at one pixel per unit, and a 100 px image centred at (500, 500).
class UiBatchTest : public testsupport::WorldTest {
protected:
    UiBatchTest() {
        world.GetModule<eng::UiModule>().SetScreenSize({1000.f, 1000.f});
        auto& root = Make("Canvas");
        auto canvas = root.AddComponent<eng::Canvas>();
        canvas->scaleMode = eng::CanvasScaleMode::ConstantPixelSize;
        auto& item = Make("Item", &root.transform());
        // The raw pointers kept here do not own anything: the components belong to the Item object
        // in the fixture's world.
        rect = item.AddComponent<eng::RectTransform>().Get();
        rect->sizeDelta = {100.f, 100.f};
        image = item.AddComponent<eng::Image>().Get();
    }

    // Whether the batch's triangles cover a screen point.
    static bool Covers(const eng::UiBatch& batch, vec2 p) {
        // Vertices are read as a plain triangle list, three for each triangle, with no index
        // buffer.
        auto& v = batch.Vertices();
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
            // The sign of this cross product tells on which side of the edge from o to d the point
            // q lies. A point is inside when all three signs agree, in either winding, and zero
            // counts, so edges are covered. For (0,0), (10,0), (0,10) the point (2,2) gives 20,
            // 60, 20 and is inside; (20,2) gives 20, -120, 200 and is outside.
            auto side = [](vec2 o, vec2 d, vec2 q) { return (d.x - o.x) * (q.y - o.y) - (d.y - o.y) * (q.x - o.x); };
            float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
            if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
        }
        return false;
    }
    // Builds a new batch each time, so changes to the image since the last call show up and no old
    // vertices remain.
    eng::UiBatch Draw() {
        eng::UiBatch batch(font);
        batch.Add(*image);
        return batch;
    }

    eng::FontAtlas font;   // not loaded: shapes only
    eng::RectTransform* rect = nullptr;
    eng::Image* image = nullptr;
};

// One fill setting with two probe points, one on each side of the edge where the fill should stop.
struct FillCase : testsupport::NamedCase {
    eng::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    vec2 covered;     // offsets from the image centre, px
    vec2 uncovered;
};

class FillAmounts : public UiBatchTest, public testing::WithParamInterface<FillCase> {};

// The image reaches 50 px from its centre each way. LeftToRight at 0.3 fills x offsets -50 to -20,
// so -30 is covered and -10 is not. Radial360 at 0.8 clockwise from the bottom sweeps 288 degrees:
// (30, 30) lies at 225 and is covered, (20, -40) at about 333 and is not.
TEST_P(FillAmounts, ShowOnlyTheFilledPart) {
    const FillCase& c = GetParam();
    image->type = eng::ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    auto batch = Draw();
    vec2 center(500.f, 500.f);
    EXPECT_TRUE(Covers(batch, center + c.covered));
    EXPECT_FALSE(Covers(batch, center + c.uncovered));
}

// The radial probes stay clear of the sweep's edge. Radial90 at 0.5 turns about the lower left
// corner up to the diagonal: (-10, 30) is 40 right and 80 up from there, above it, while (30, -30)
// is 80 right and 20 up, below it.
INSTANTIATE_TEST_SUITE_P(Methods, FillAmounts, testing::Values(
    FillCase{"LeftToRight", eng::FillMethod::Horizontal, 0, true, 0.3f, {-30, 0}, {-10, 0}},
    FillCase{"RightToLeft", eng::FillMethod::Horizontal, 1, true, 0.3f, {30, 0}, {10, 0}},
    FillCase{"BottomUp", eng::FillMethod::Vertical, 0, true, 0.25f, {0, -40}, {0, -20}},
    FillCase{"TopDown", eng::FillMethod::Vertical, 1, true, 0.25f, {0, 40}, {0, 20}},
    // from the bottom, clockwise: a quarter turn covers the lower left, not the lower right
    FillCase{"Radial360QuarterClockwise", eng::FillMethod::Radial360, 0, true, 0.25f, {-30, -10}, {30, -10}},
    FillCase{"Radial360QuarterCounter", eng::FillMethod::Radial360, 0, false, 0.25f, {30, -10}, {-30, -10}},
    // most of a turn: only the last wedge (lower right, just before the start) stays empty
    FillCase{"Radial360MostClockwise", eng::FillMethod::Radial360, 0, true, 0.8f, {30, 30}, {20, -40}},
    FillCase{"Radial180FromBottomHalf", eng::FillMethod::Radial180, 0, true, 0.5f, {-30, -20}, {30, -20}},
    FillCase{"Radial90FromBottomLeft", eng::FillMethod::Radial90, 0, true, 0.5f, {-10, 30}, {30, -30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiBatchTest, EmptyFillDrawsNothingAndFullFillEverything) {
    image->type = eng::ImageType::Filled;
    image->SetFillAmount(0.f);
    EXPECT_TRUE(Draw().Vertices().empty());
    image->SetFillAmount(1.f);
    auto batch = Draw();
    // The image spans 450 to 550 on both axes, so these points lie 1 px inside its corners.
    for (vec2 corner : {vec2(451, 451), vec2(549, 451), vec2(549, 549), vec2(451, 549)})
        EXPECT_TRUE(Covers(batch, corner)) << corner.x << "," << corner.y;
}

TEST_F(UiBatchTest, MaskClipsChildrenToItsRectangle) {
    auto& maskObject = Make("Mask", &world.Find("Canvas")->transform());
    auto maskRect = maskObject.AddComponent<eng::RectTransform>();
    maskRect->sizeDelta = {40.f, 200.f};   // a tall thin window over the image's middle
    maskObject.AddComponent<eng::RectMask>();
    // Puts the image under the mask, both centred on the screen. What remains visible is x 480 to
    // 520 and y 450 to 550, so the points at x 530 and 470 are inside the image but cut away by
    // the mask.
    rect->transform().SetParent(&maskObject.transform(), false);
    auto batch = Draw();
    EXPECT_TRUE(Covers(batch, {510.f, 540.f}));
    EXPECT_FALSE(Covers(batch, {530.f, 500.f}));
    EXPECT_FALSE(Covers(batch, {470.f, 500.f}));
}

TEST_F(UiBatchTest, CanvasGroupAlphaMultipliesIntoEveryVertex) {
    image->color = eng::Color{1.f, 0.f, 0.f, 0.8f};
    // The group sits on the canvas, not on the image, so its alpha has to come down the hierarchy:
    // 0.8 * 0.5 = 0.4.
    world.Find("Canvas")->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;
    auto batch = Draw();
    ASSERT_FALSE(batch.Vertices().empty());
    for (auto& v : batch.Vertices()) EXPECT_NEAR(v.color.w, 0.4f, 1e-5f);
}

TEST_F(UiBatchTest, TextWrapsInsideItsRectangleAndKeepsRunColours) {
    // The shape tests need no glyphs, but this one does, so it skips where the font file is
    // absent.
    if (!font.Load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto& o = Make("Label", &world.Find("Canvas")->transform());
    auto r = o.AddComponent<eng::RectTransform>();
    // Centred on the screen, the label spans x 400 to 600 and y 350 to 650; the checks below allow
    // half a pixel beyond that.
    r->sizeDelta = {200.f, 300.f};
    auto text = o.AddComponent<eng::Text>();
    text->fontSize = 20;
    text->color = eng::Color::White();
    text->text = "one two three four five six seven <color=#FF0000>eight</color>";
    eng::UiBatch batch(font);
    batch.Add(*text);
    ASSERT_FALSE(batch.Vertices().empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    bool red = false;
    for (auto& v : batch.Vertices()) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
        // The base colour is white, whose green is 1, so only the tagged word can satisfy this.
        red = red || (v.color.x == 1.f && v.color.y == 0.f);
    }
    EXPECT_GE(minX, 400.f - 0.5f);
    EXPECT_LE(maxX, 600.f + 0.5f);
    EXPECT_GT(maxY - minY, font.LineHeight(20.f));   // wrapped: more than one line tall
    EXPECT_LE(maxY, 650.f + 0.5f);                          // upper-left: starts at the top edge
    EXPECT_TRUE(red);
}

} // namespace
