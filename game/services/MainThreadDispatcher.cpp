/*
 * Collects callables from other threads and runs them on the main thread at three points of the
 * frame. Each execute method adds to its own static queue, and the matching update callback drains
 * it. The queues do not belong to the component, so work can be queued before initDispatcher has
 * run and waits there until a dispatcher exists. Routines travel through the update queue and are
 * started on the instance.
 */
#include "game/services/MainThreadDispatcher.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace game {

eng::Ref<MainThreadDispatcher> MainThreadDispatcher::instance;

MainThreadDispatcher::Queue& MainThreadDispatcher::UpdateQueue() {
    // A function-local static is built on first use, and C++ makes that initialisation
    // thread-safe, so a producer may come first from any thread.
    static Queue q;
    return q;
}
MainThreadDispatcher::Queue& MainThreadDispatcher::LateUpdateQueue() {
    static Queue q;
    return q;
}
MainThreadDispatcher::Queue& MainThreadDispatcher::FixedUpdateQueue() {
    static Queue q;
    return q;
}

bool MainThreadDispatcher::Queue::Add(std::function<void()> action, const char* caller) {
    if (!action) {
        eng::Log::Error("MainThreadDispatcher.", caller, ": argument \"action\" is missing; nothing queued");
        return false;
    }
    std::lock_guard lock(mutex);
    queued.push_back(std::move(action));
    empty.store(false);
    return true;
}

void MainThreadDispatcher::Queue::Drain() {
    // The flag is only a fast path; it is set and cleared under the lock, so a late producer is seen
    // next frame at worst.
    if (empty.load()) return;
    // Must be empty before the swap, because its contents become the new queued list.
    running.clear();
    {
        std::lock_guard lock(mutex);
        // Taking the whole batch by swap keeps the lock short. An action may queue another without
        // deadlock: if A adds B while running, B waits for the next drain.
        running.swap(queued);
        empty.store(true);
    }
    for (auto& action : running) {
        // Caught per action, so one failure does not lose the rest of the batch.
        try {
            action();
        } catch (const std::exception& e) {
            eng::Log::Error("MainThreadDispatcher: a queued action failed: ", e.what());
        } catch (...) {
            eng::Log::Error("MainThreadDispatcher: a queued action failed");
        }
    }
    running.clear();
}

// Drops waiting actions but not a batch already swapped out by Drain, which runs to its end.
void MainThreadDispatcher::Queue::Clear() {
    std::lock_guard lock(mutex);
    queued.clear();
    empty.store(true);
}

void MainThreadDispatcher::initDispatcher(bool visible) {
    // No hide flags in our scenes: the object is simply named and kept across loads.
    (void)visible;
    if (instance || !eng::Application::IsPlaying()) return;
    eng::World& world = *eng::World::Current();
    eng::ObjectRef object = world.CreateObject("MainThreadExecuter");
    world.DontDestroyOnLoad(object);
    instance = object->AddComponent<MainThreadDispatcher>();
}

bool MainThreadDispatcher::executeInUpdate(std::function<void()> action) {
    return UpdateQueue().Add(std::move(action), "executeInUpdate");
}
bool MainThreadDispatcher::executeInLateUpdate(std::function<void()> action) {
    return LateUpdateQueue().Add(std::move(action), "executeInLateUpdate");
}
bool MainThreadDispatcher::executeInFixedUpdate(std::function<void()> action) {
    return FixedUpdateQueue().Add(std::move(action), "executeInFixedUpdate");
}

bool MainThreadDispatcher::executeRoutine(eng::Routine routine) {
    if (!routine.Valid()) {
        eng::Log::Error("MainThreadDispatcher.executeRoutine: argument \"routine\" is missing; nothing queued");
        return false;
    }
    // std::function needs a copyable callable; the shared pointer provides that while the routine
    // itself is moved out when the action runs. A true result means queued, not started.
    auto held = std::make_shared<eng::Routine>(std::move(routine));
    return executeInUpdate([held] {
        if (MainThreadDispatcher* d = instance.Get()) d->StartRoutine(std::move(*held));
    });
}

void MainThreadDispatcher::ClearQueues() {
    UpdateQueue().Clear();
    LateUpdateQueue().Clear();
    FixedUpdateQueue().Clear();
}

void MainThreadDispatcher::OnUpdate() { UpdateQueue().Drain(); }
void MainThreadDispatcher::OnLateUpdate() { LateUpdateQueue().Drain(); }
void MainThreadDispatcher::OnFixedUpdate() { FixedUpdateQueue().Drain(); }

void MainThreadDispatcher::OnDisable() {
    // Lets initDispatcher create a new dispatcher later. The static queues keep their contents for
    // it.
    if (instance.Get() == this) instance.Reset();
}

void MainThreadDispatcher::Register(eng::TypeRegistry& registry) {
    registry.Add<MainThreadDispatcher>("MainThreadDispatcher");
}

} // namespace game
