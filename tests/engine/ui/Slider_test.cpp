/*
 * Checks how a slider clamps, rounds and announces a new value. Each case loads a slider at 2 in
 * the range 0 to 10, sets one value with or without notification, and counts what two receivers
 * hear: a listener added in code and a method bound in the scene JSON. The fill bar is checked in
 * every case, since it has to follow silent changes too.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Slider.h"
#include "support/NamedCase.h"

using namespace eng;

namespace {

struct SliderCase : testsupport::NamedCase {
    bool wholeNumbers;
    // Selects SetValue when true and SetValueWithoutNotify when false.
    bool notify;
    float set;
    // The value after clamping and rounding, which is also what both receivers must be given.
    float expected;
    int events;           // from code and from the scene binding alike
};

class SliderValue : public uitest::UiScene, public testing::WithParamInterface<SliderCase> {};

TEST_P(SliderValue, NotifiesOnlyWhenAskedAndChanged) {
    const auto& c = GetParam();
    // The range comes after the value in the file: the value must survive it.
    Json slider = {{"name", "Slider"},
                   {"components",
                    {Rect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 20}),
                     {{"type", "Slider"},
                      {"fields",
                       {{"value", 2},
                        {"minValue", 0},
                        {"maxValue", 10},
                        {"wholeNumbers", c.wholeNumbers},
                        {"fillRect", {{"ref", "Canvas/Slider/Fill"}}},
                        {"onValueChanged", {{{"target", {{"ref", "Log"}}}, {"method", "Value"}}}}}}}}},
                   {"children", {{{"name", "Fill"}, {"components", {Rect({0, 0}, {1, 1}, {0, 0}, {0, 0})}}}}}};
    Build({LogObject(), Canvas("Canvas", 0, {slider})});
    Slider& s = *world.Find("Canvas/Slider")->GetComponent<Slider>();
    // Later checks count changes from 2, so a wrong start would make them meaningless and the test
    // stops here.
    ASSERT_FLOAT_EQ(s.Value(), 2.f);
    std::vector<float> heard;
    s.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    if (c.notify) s.SetValue(c.set);
    else s.SetValueWithoutNotify(c.set);

    EXPECT_FLOAT_EQ(s.Value(), c.expected);
    EXPECT_EQ(int(heard.size()), c.events);
    // The scene binding exists from the build onwards, unlike the listener, so this count also
    // fails if loading the slider raised an event.
    ASSERT_EQ(int(Log().values.size()), c.events);   // the binding without an argument gets the value
    if (c.events) {
        EXPECT_FLOAT_EQ(heard[0], c.expected);
        EXPECT_FLOAT_EQ(Log().values[0], c.expected);
    }
    // The bar shows the value either way.
    RectTransform& fill = *world.Find("Canvas/Slider/Fill")->GetComponent<RectTransform>();
    // The range is 0 to 10, so the fill's right anchor is a tenth of the value: 7.5 gives 0.75,
    // and 15 clamped to 10 gives 1.
    EXPECT_FLOAT_EQ(fill.anchorMax.x, c.expected / 10.f);
}

// Setting 2 again equals the loaded value and so must stay silent even with notification on. For
// 15 the receivers must hear 10, which shows that clamping comes before the event.
INSTANTIATE_TEST_SUITE_P(Sets, SliderValue,
                         testing::Values(SliderCase{"WithoutNotifyIsSilent", false, false, 7.f, 7.f, 0},
                                         SliderCase{"WithoutNotifyStillClamps", false, false, -5.f, 0.f, 0},
                                         SliderCase{"NotifyRaisesOnce", false, true, 7.5f, 7.5f, 1},
                                         SliderCase{"NotifyClampsFirst", false, true, 15.f, 10.f, 1},
                                         SliderCase{"WholeNumbersRound", true, true, 3.4f, 3.f, 1},
                                         SliderCase{"UnchangedRaisesNothing", false, true, 2.f, 2.f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
