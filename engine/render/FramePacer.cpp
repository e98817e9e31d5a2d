/*
 * Keeps a running deadline that moves one period per frame and returns the time left until it.
 */
#include "engine/render/FramePacer.h"

#include <algorithm>

namespace eng {

double FramePacer::SleepAfterFrame(double period, double now) {
    if (!(period > 0.0)) return 0.0;
    // Lateness carried forward is capped at one period.
    deadline_ = std::max(deadline_ + period, now - period);
    return std::max(0.0, deadline_ - now);
}

} // namespace eng
