#pragma once

namespace eng {

// Paces a loop to a frame period: after each frame, how long to sleep so that frames start one period
// apart. A late frame does not bank time: the frames after it are not hurried to catch up.
class FramePacer {
public:
    explicit FramePacer(double start) : deadline_(start) {}   // s, on the loop's clock

    // Seconds to sleep now (0 when late, or without a cap: period <= 0), `now` on the same clock.
    [[nodiscard]] double SleepAfterFrame(double period, double now);

private:
    double deadline_;
};

} // namespace eng
