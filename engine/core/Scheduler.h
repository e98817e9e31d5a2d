#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace eng {

class World;
class Component;

// Identifies a delayed call so it can be cancelled or queried; built from a member function pointer.
struct InvokeKey {
    std::array<unsigned char, 16> bytes{};
    const void* type = nullptr;
    bool operator==(const InvokeKey&) const = default;

    template <class T> static InvokeKey Of(void (T::*method)()) {
        InvokeKey k;
        static_assert(sizeof(method) <= sizeof(k.bytes));
        std::memcpy(k.bytes.data(), &method, sizeof(method));
        static const char tag = 0;
        k.type = &tag;
        return k;
    }
};

// Routines and delayed calls. Routines resume in the frame pass (after the frame hooks) or right after a
// physics step; delayed calls fire in game time in the frame pass, keep firing while their component is
// disabled or its object inactive, and stop when it is destroyed.
class Scheduler {
public:
    explicit Scheduler(World& world);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId Start(HandleId owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(HandleId owner);
    [[nodiscard]] bool IsRunning(RoutineId id) const;
    [[nodiscard]] size_t RoutineCount(HandleId owner) const;

    void Invoke(HandleId owner, InvokeKey key, std::function<void()> call, float delay, float repeatRate = -1.f);
    // A member function of the owner, named by the key: called through the thunk, nothing to allocate.
    using MethodThunk = void (*)(Component& owner, const InvokeKey& key);
    void Invoke(HandleId owner, InvokeKey key, MethodThunk call, float delay, float repeatRate = -1.f);
    void CancelInvoke(HandleId owner, InvokeKey key);
    void CancelInvokes(HandleId owner);
    [[nodiscard]] bool IsInvoking(HandleId owner, InvokeKey key) const;
    [[nodiscard]] bool IsInvoking(HandleId owner) const;

    // Driven by the world.
    void FramePass();
    void FixedStepPass();
    void OwnerGone(HandleId owner);   // destroyed: routines and delayed calls end
    void Clear();

    [[nodiscard]] uint64_t Pass() const { return pass_; }

private:
    struct Entry {
        RoutineId id;
        HandleId owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct Delayed {
        HandleId owner;
        InvokeKey key;
        std::function<void()> call;
        MethodThunk thunk;   // used instead of call when set
        double fireAt;
        float repeat;
        bool cancelled = false;
        uint64_t pass;   // the frame pass during which it was asked for; fires only in a later pass
    };
    void RunPass(bool fixedStep);
    bool Drive(Routine::Handle h, bool fixedStep);   // true when the routine has finished
    bool Ready(const Routine::promise_type& p, bool fixedStep) const;
    void Sweep();

    World& world_;
    std::vector<Entry> entries_;
    std::vector<Delayed> delayed_;
    uint64_t nextId_ = 1;
    uint64_t pass_ = 1;
    int running_ = 0;
};

} // namespace eng
