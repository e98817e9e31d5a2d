#pragma once
// Routines: C++20 coroutines owned by a component and driven by the world's scheduler.
//
//   eng::Routine Blink() { for (;;) { co_await eng::Seconds{0.5f}; Toggle(); } }
//   StartRoutine(Blink());
//
// A routine runs synchronously up to its first wait. It stops when its component is destroyed or its
// object is deactivated. Awaiting another Routine runs it as a child and continues when it ends.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

namespace detail {
// Coroutine frames come from free lists by size, kept for reuse: a routine started every few frames
// (a flash, a stun) costs no allocation once one of its size has run.
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* frame, std::size_t size) noexcept;
} // namespace detail

struct Seconds { float value; };        // game time; holds while the time scale is 0
struct RealSeconds { float value; };    // unscaled time
struct NextFrame {};                    // the next frame's scheduler pass
struct NextFixedStep {};                // right after the next physics step
struct Until { std::function<bool()> predicate; };  // checked once per frame after the frame hooks

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind : uint8_t { None, GameTime, RealTime, Frame, FixedStep, Predicate, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        long waitFrame = 0;      // frame in which the wait began: frame waits resume only in a later frame
        long waitStep = 0;       // physics step count when a step wait began
        std::function<bool()> predicate;
        Handle child;

        ~promise_type() {
            if (child) child.destroy();
        }
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeRoutineFrame(frame, size); }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(Seconds s);
        WaitAwaiter await_transform(RealSeconds s);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(NextFixedStep);
        WaitAwaiter await_transform(Until u);

        struct ChildAwaiter {
            Handle child;
            promise_type* parent;
            bool await_ready() const noexcept { return !child; }
            bool await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& r) { return ChildAwaiter{r.Release(), this}; }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a running routine for StopRoutine; 0 is none.
struct RoutineId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

} // namespace eng
