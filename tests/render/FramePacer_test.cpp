// The window's frame pacing: sleep to each frame's deadline, never past it, and after a late frame catch
// up by one period at most.
#include <gtest/gtest.h>

#include "engine/render/FramePacer.h"

namespace {

using eng::FramePacer;

TEST(FramePacer, SleepsToEachDeadlineAndCatchesUpOnePeriodAtMost) {
    constexpr double kPeriod = 0.01;   // s, 100 frames a second
    FramePacer pacer(0.0);
    // A quick frame sleeps the rest of its period; the next deadlines follow one period apart.
    EXPECT_NEAR(pacer.SleepAfterFrame(kPeriod, 0.004), 0.006, 1e-12);
    EXPECT_NEAR(pacer.SleepAfterFrame(kPeriod, 0.0135), 0.0065, 1e-12);
    // A frame that ends 15 ms after its deadline does not sleep...
    EXPECT_EQ(pacer.SleepAfterFrame(kPeriod, 0.045), 0.0);
    // ...the next one may run at once (one period of catching up)...
    EXPECT_EQ(pacer.SleepAfterFrame(kPeriod, 0.046), 0.0);
    // ...and then whole periods again: the rest of the lost time is not made up by hurrying.
    EXPECT_NEAR(pacer.SleepAfterFrame(kPeriod, 0.047), 0.008, 1e-12);
    EXPECT_NEAR(pacer.SleepAfterFrame(kPeriod, 0.0551), 0.0099, 1e-12);
}

TEST(FramePacer, WithoutACapNeverSleeps) {
    FramePacer pacer(0.0);
    for (double now : {0.001, 0.002, 0.5})
        EXPECT_EQ(pacer.SleepAfterFrame(0.0, now), 0.0);
    // A cap set later paces from then on, the uncapped time counting as lateness.
    EXPECT_EQ(pacer.SleepAfterFrame(0.02, 0.501), 0.0);
    EXPECT_EQ(pacer.SleepAfterFrame(0.02, 0.502), 0.0);
    EXPECT_NEAR(pacer.SleepAfterFrame(0.02, 0.503), 0.018, 1e-12);
}

} // namespace
