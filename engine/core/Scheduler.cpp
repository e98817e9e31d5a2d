/*
 * Runs coroutines and delayed calls cooperatively from the world's passes. Awaiting records a wait
 * in the routine's promise; each pass walks the entries, tests that wait against the clock and
 * resumes what is due. Stopping or cancelling only sets a flag, and Sweep removes flagged entries
 * once running_ is back at zero, so no list is compacted and no frame destroyed under code that is
 * still executing. Frame memory comes from mutex-guarded free lists shared by all schedulers.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <mutex>
#include <new>

#include <sanitizer/asan_interface.h>

#include "engine/core/InlineVector.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

// ---- routine frames ----

namespace {
constexpr std::size_t kFrameGrain = 64;      // bytes: sizes are rounded up to this
constexpr std::size_t kPooledClasses = 64;   // frames up to 4 KiB are kept; larger ones go back at once

struct FreeFrame {
    FreeFrame* next;
};
std::mutex gFramesMutex;
FreeFrame* gFreeFrames[kPooledClasses] = {};

std::size_t SizeClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
} // namespace

// Rounds the request up to a size class so that frames of similar size share a list: 200 bytes is
// class 4 and takes a 256-byte block. Class 63, 4032 bytes, is the largest that is pooled.
void* detail::AllocateRoutineFrame(std::size_t size) {
    std::size_t c = SizeClass(size);
    if (c >= kPooledClasses) return ::operator new(size);
    {
        std::lock_guard lock(gFramesMutex);
        if (FreeFrame* f = gFreeFrames[c]) {
            gFreeFrames[c] = f->next;
            // A recycled block is still poisoned past its link from when it was freed, so it must
            // be opened before the new coroutine writes its frame.
            ASAN_UNPOISON_MEMORY_REGION(f, c * kFrameGrain);
            return f;
        }
    }
    return ::operator new(c * kFrameGrain);
}

// The size must be the one given at allocation, since it alone decides which list the block joins
// or whether it goes back to the heap. The link to the next free block is stored in the dead frame
// itself.
void detail::FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    std::size_t c = SizeClass(size);
    if (c >= kPooledClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    std::lock_guard lock(gFramesMutex);
    f->next = gFreeFrames[c];
    gFreeFrames[c] = f;
    // Kept for reuse, so the sanitizer would not see a use after the routine ended: poison it ourselves.
    ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(f) + sizeof(FreeFrame), c * kFrameGrain - sizeof(FreeFrame));
}

// ---- awaiters: they record the wait in the promise; the scheduler checks it each pass ----

namespace {
// With no current world the clocks read zero, so a wait can still be recorded.
const Time& Now() {
    static const Time none{};
    World* w = World::Current();
    return w ? w->time() : none;
}
} // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::GameTime;
    until = Now().time + double(s.value);
    // Ready refuses a frame count not above this one, so even Seconds{0} gives up the rest of the
    // current frame.
    waitFrame = Now().frameCount;
    return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
    wait = WaitKind::RealTime;
    until = Now().unscaledTime + double(s.value);
    waitFrame = Now().frameCount;
    return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    waitFrame = Now().frameCount;
    return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFixedStep) {
    wait = WaitKind::FixedStep;
    waitStep = Now().fixedStepCount;
    return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::Predicate;
    predicate = std::move(u.predicate);
    waitFrame = Now().frameCount;
    return {};
}

// Returning false lets the parent continue without suspending, which happens when the child never
// waited. Otherwise the child's frame passes to the parent's promise, whose destructor frees it if
// the parent is stopped midway.
bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    child.resume();   // a child runs synchronously up to its first wait, like any routine
    if (child.done()) {
        child.destroy();
        child = {};
        return false;
    }
    parent->wait = WaitKind::Child;
    parent->child = child;
    child = {};
    return true;
}

// ---- scheduler ----

Scheduler::Scheduler(World& world) : world_(world) {}

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
    entries_.clear();
    delayed_.clear();
}

// Takes the frame out of the Routine, so from here the entry owns it. A routine that ends before
// its first wait still returns a nonzero id, for which IsRunning is false; an empty Routine
// returns id 0.
RoutineId Scheduler::Start(HandleId owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    RoutineId id{nextId_++};
    // Listed before it first runs, so that the routine's own code can already stop it through its
    // owner.
    entries_.push_back({id, owner, h, false});
    // Runs synchronously up to its first wait. The entry may move while it runs (a routine that starts
    // another), so it is found again by id afterwards.
    ++running_;
    // While running_ is raised, a Stop made from inside the routine cannot destroy the frame being
    // executed.
    h.resume();
    --running_;
    if (h.done()) {
        for (auto& e : entries_)
            if (e.id == id) e.stopped = true;
        if (running_ == 0) Sweep();
        return id;
    }
    return id;
}

void Scheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) e.stopped = true;
    if (running_ == 0) Sweep();
}

void Scheduler::StopAll(HandleId owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (running_ == 0) Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.stopped; });
}

size_t Scheduler::RoutineCount(HandleId owner) const {
    return size_t(std::count_if(entries_.begin(), entries_.end(),
                                [&](const Entry& e) { return e.owner == owner && !e.stopped; }));
}

// A negative delay counts as zero, and a repeatRate of zero or less means a single call. The
// current pass number is stored so that a call requested during a frame pass waits for a later
// one.
void Scheduler::Invoke(HandleId owner, InvokeKey key, std::function<void()> call, float delay, float repeatRate) {
    delayed_.push_back(Delayed{owner, key, std::move(call), nullptr, world_.time().time + double(std::max(0.f, delay)),
                               repeatRate, false, pass_});
}

void Scheduler::Invoke(HandleId owner, InvokeKey key, MethodThunk call, float delay, float repeatRate) {
    delayed_.push_back(Delayed{owner, key, nullptr, call, world_.time().time + double(std::max(0.f, delay)),
                               repeatRate, false, pass_});
}

// Only flags the matches, because FramePass may be walking this list by index; the entries go in
// its closing Sweep.
void Scheduler::CancelInvoke(HandleId owner, InvokeKey key) {
    for (auto& d : delayed_)
        if (d.owner == owner && d.key == key) d.cancelled = true;
}

void Scheduler::CancelInvokes(HandleId owner) {
    for (auto& d : delayed_)
        if (d.owner == owner) d.cancelled = true;
}

bool Scheduler::IsInvoking(HandleId owner, InvokeKey key) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const Delayed& d) { return d.owner == owner && d.key == key && !d.cancelled; });
}

bool Scheduler::IsInvoking(HandleId owner) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const Delayed& d) { return d.owner == owner && !d.cancelled; });
}

void Scheduler::OwnerGone(HandleId owner) {
    StopAll(owner);
    CancelInvokes(owner);
}

// Splits the waits between the two passes: the fixed-step pass looks only at FixedStep waits and
// the frame pass at the others. A step wait begun at count 7 is ready once the count reaches 8.
bool Scheduler::Ready(const Routine::promise_type& p, bool fixedStep) const {
    const Time& t = world_.time();
    if (fixedStep) return p.wait == Routine::WaitKind::FixedStep && t.fixedStepCount > p.waitStep;
    if (t.frameCount <= p.waitFrame) return false;
    switch (p.wait) {
    case Routine::WaitKind::None: return true;
    case Routine::WaitKind::GameTime: return t.time >= p.until;
    case Routine::WaitKind::RealTime: return t.unscaledTime >= p.until;
    case Routine::WaitKind::Frame: return true;
    // An empty predicate counts as fulfilled, so such a wait ends in the next frame instead of
    // hanging.
    case Routine::WaitKind::Predicate: return !p.predicate || p.predicate();
    case Routine::WaitKind::FixedStep: return false;
    case Routine::WaitKind::Child: return false;
    }
    return false;
}

// Follows the chain of children down to the innermost routine, the only one with a real wait, then
// unwinds. If that one finishes, its parent resumes in the same call, and so on upward for as long
// as each parent finishes too.
bool Scheduler::Drive(Routine::Handle h, bool fixedStep) {
    auto& p = h.promise();
    if (p.wait == Routine::WaitKind::Child) {
        if (!Drive(p.child, fixedStep)) return false;
        p.child.destroy();
        p.child = {};
        p.wait = Routine::WaitKind::None;
        h.resume();   // the parent goes on in the same pass as its child ended
        return h.done();
    }
    if (!Ready(p, fixedStep)) return false;
    // The old wait is cleared before resuming because the routine's next co_await writes the new
    // one into this same promise.
    p.wait = Routine::WaitKind::None;
    p.predicate = nullptr;
    h.resume();
    return h.done();
}

void Scheduler::RunPass(bool fixedStep) {
    ++running_;
    // Routines started during this pass are appended and only run from the next pass on.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].stopped) continue;
        // Handle and id are copied out, since a routine that starts another may reallocate
        // entries_ while it is being driven.
        Routine::Handle h = entries_[i].handle;
        RoutineId id = entries_[i].id;
        bool done = Drive(h, fixedStep);
        if (done) {
            for (auto& e : entries_)
                if (e.id == id) e.stopped = true;
        }
    }
    --running_;
}

void Scheduler::FramePass() {
    // Raised before the routines run: a call requested earlier, in pass 5, may fire in pass 6,
    // while one requested by a routine during pass 6 carries 6 and waits for pass 7.
    ++pass_;
    RunPass(false);

    // Delayed calls: a snapshot, so calls asked for during the pass wait for the next one.
    const double now = world_.time().time;
    const size_t count = delayed_.size();
    ++running_;
    for (size_t i = 0; i < count && i < delayed_.size(); ++i) {
        if (delayed_[i].cancelled || delayed_[i].pass >= pass_ || delayed_[i].fireAt > now) continue;
        Component* owner = world_.ResolveComponent(delayed_[i].owner);
        if (!owner) {
            delayed_[i].cancelled = true;
            continue;
        }
        // The entry is rescheduled or cancelled before the call, so the callee can cancel its own
        // repeat. The next time counts from when the call was due: due at 2.0, run at 2.1 and
        // repeating every 0.5, it is next due at 2.5. A late entry catches up by one call per
        // pass.
        if (delayed_[i].repeat > 0.f)
            delayed_[i].fireAt += double(delayed_[i].repeat);
        else
            delayed_[i].cancelled = true;
        if (MethodThunk thunk = delayed_[i].thunk) {
            const InvokeKey key = delayed_[i].key;
            thunk(*owner, key);
        } else {
            auto call = delayed_[i].call;   // the vector may grow while it runs
            call();
        }
    }
    --running_;
    Sweep();
}

void Scheduler::FixedStepPass() {
    RunPass(true);
    Sweep();
}

// Does nothing while any pass or routine start is under way; the flags stay set for a later sweep.
void Scheduler::Sweep() {
    if (running_ > 0) return;
    InlineVector<Routine::Handle, 16> dead;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](Entry& e) {
                                      if (!e.stopped) return false;
                                      if (e.handle) dead.push_back(e.handle);
                                      return true;
                                  }),
                   entries_.end());
    // Frames are destroyed after the list is consistent: a routine's locals may stop other routines.
    for (auto h : dead) h.destroy();
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) { return d.cancelled; }),
                   delayed_.end());
}

} // namespace eng
