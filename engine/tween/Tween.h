#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTarget.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

// A handle to a running tween or sequence (a slot and a generation, like every handle here): it never
// dangles; once the tween completed or was killed, every call on it does nothing. Options return the
// handle so they chain:  tweens.Scale(t, 1.f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).SetUnscaled();
// Set options before the tween starts (the frame after it was made); sequences read their children's
// options when they start.
class Tween {
public:
    Tween() = default;
    Tween(uint32_t index_, uint32_t generation_) : index(index_), generation(generation_) {}

    // options
    Tween SetEase(Ease ease) const;                           // default OutQuad
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopType type = LoopType::Restart) const;   // -1 forever
    Tween SetRelative(bool relative = true) const;            // the end value is a change from the start
    Tween SetUnscaled(bool unscaled = true) const;            // real time: runs while the time scale is 0
    Tween SetTarget(TweenTarget target) const;
    Tween OnUpdate(std::function<void()> callback) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween SetPaused(bool paused) const;

    // sequences (only on a handle made by Tweens::NewSequence; times in seconds from the sequence start)
    Tween Append(Tween tween) const;                          // after everything so far
    Tween Join(Tween tween) const;                            // with the last appended one
    Tween Insert(float at, Tween tween) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCallback(std::function<void()> callback) const;
    Tween InsertCallback(float at, std::function<void()> callback) const;

    // control
    // Stops it; with complete, first jumps to the end values and runs OnComplete once.
    void Kill(bool complete = false) const;
    [[nodiscard]] bool IsActive() const;                      // alive: waiting, running or paused
    [[nodiscard]] float Elapsed() const;                      // s since the delay ended, loops included
    [[nodiscard]] float Duration() const;                     // s of one loop, without the delay

    [[nodiscard]] bool IsNull() const { return index == 0; }
    bool operator==(const Tween&) const = default;

    uint32_t index = 0;
    uint32_t generation = 0;

private:
    [[nodiscard]] static class Tweens* Owner();
    [[nodiscard]] static struct TweenRecord* Resolve(const Tween& handle);
};

} // namespace eng
