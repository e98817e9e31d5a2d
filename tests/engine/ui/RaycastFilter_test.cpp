/*
 * Checks that a raycast filter can open a hole in an overlay so that clicks reach the button
 * beneath. The fixture registers the filter as a component type and builds the scene from JSON.
 * Each case then taps one point and compares the call log with a direct raycast.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

// A dark overlay with a round hole (in the overlay's 0..1 coordinates) that lets touches through.
class HoleOverlay final : public Component, public RaycastFilter {
public:
    vec2 holeCenter{0.5f, 0.5f};
    float radius = 0.1f;
    bool IsRaycastLocationValid(vec2 screenPoint) const override {
        RectTransform* rect = RectTransform::Of(gameObject());
        vec2 local;
        // True keeps the pointer on the overlay. Without a rect or a local point there is no hole
        // to measure, so the overlay still blocks.
        if (!rect || !rect->ScreenPointToLocalPoint(screenPoint, local)) return true;
        vec2 size = rect->Size();
        // Dividing by the size makes the radius a fraction of each side, so on a 400x200 rect the
        // hole is an ellipse. At x = 578 the local x is -62, and -62 / 400 + 0.5 - 0.25 = 0.095
        // lies inside 0.1; at x = 582 it is 0.105 and blocks.
        vec2 uv = local / size + vec2(0.5f) - holeCenter;
        return std::sqrt(uv.x * uv.x + uv.y * uv.y) > radius;
    }
};

struct HoleCase : testsupport::NamedCase {
    vec2 point;          // px; the overlay is 400x200 centred on a 1280x720 screen
    bool reachesButton;
};

class RaycastHole : public uitest::UiScene, public testing::WithParamInterface<HoleCase> {
protected:
    void SetUp() override {
        // Must come before Build, because the overlay's JSON refers to the type and its fields by
        // these names.
        TypeRegistry::Global().Add<HoleOverlay>("HoleOverlay").Field("holeCenter", &HoleOverlay::holeCenter).Field("radius", &HoleOverlay::radius);
        Json overlay = {{"name", "Overlay"},
                        {"components",
                         {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}),
                          {{"type", "Image"}, {"fields", {{"color", "#000000C0"}}}},
                          {{"type", "HoleOverlay"}, {"fields", {{"holeCenter", {0.25f, 0.5f}}, {"radius", 0.1f}}}}}}};
        Build({LogObject(), Canvas("Canvas", 0, {FullButton("Beneath"), overlay})});
    }
};

TEST_P(RaycastHole, PassesClicksOnlyInsideTheHole) {
    const auto& c = GetParam();
    Tap(c.point);
    EXPECT_EQ(Log().calls.size(), c.reachesButton ? 1u : 0u);
    // The overlay has no button, so a tap it catches logs nothing; the raycast tells that apart
    // from a tap that hit nothing.
    EXPECT_EQ(ui.Raycast(c.point) == world.Find("Canvas/Overlay"), !c.reachesButton);
}

// The hole's centre is at x = 440 + 0.25 * 400 = 540, y = 360; radius 0.1 is 40 px across and 20 px up.
INSTANTIATE_TEST_SUITE_P(Points, RaycastHole,
                         testing::Values(HoleCase{"Centre", {540, 360}, true},
                                         HoleCase{"InsideAcross", {578, 360}, true},
                                         HoleCase{"OutsideAcross", {582, 360}, false},
                                         HoleCase{"InsideUp", {540, 379}, true},
                                         HoleCase{"OutsideUpWithinTheAcrossRadius", {540, 385}, false},
                                         HoleCase{"OverlayElsewhere", {800, 400}, false},
                                         HoleCase{"OffTheOverlay", {100, 100}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
