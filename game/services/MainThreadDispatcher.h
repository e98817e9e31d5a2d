#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// Lets any thread hand work to the main thread: three queues, drained at the frame update, the late
// frame update and the physics step. Lives on a persistent object named "MainThreadExecuter".
class MainThreadDispatcher final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<MainThreadDispatcher> instance;

    static void initDispatcher(bool visible);
    // Any thread. A missing action is refused with a log line (never an exception) and false.
    static bool executeInUpdate(std::function<void()> action);
    static bool executeInLateUpdate(std::function<void()> action);
    static bool executeInFixedUpdate(std::function<void()> action);
    static bool executeRoutine(eng::Routine routine);

    static void ClearQueues();   // drops everything queued (tests, or a fresh world)

private:
    // One process-wide queue: the lock guards the list and the empty flag; actions run outside it.
    class Queue {
    public:
        bool Add(std::function<void()> action, const char* caller);
        void Drain();
        void Clear();

    private:
        std::mutex mutex;
        std::vector<std::function<void()>> queued;
        std::vector<std::function<void()>> running;   // main thread only
        std::atomic<bool> empty{true};
    };
    static Queue& UpdateQueue();
    static Queue& LateUpdateQueue();
    static Queue& FixedUpdateQueue();

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnDisable() override;
};

} // namespace game
