#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class World;

// Delayed answers of a simulated service, on real (unscaled) time: an advert loads while the game is
// paused too. Due work is handed to the world's main-thread queue. After() may be called from any thread.
class ServiceTimers {
public:
    void After(float seconds, std::function<void()> work);
    void Run(World& world);   // main thread, once per frame, before the queue is drained
    [[nodiscard]] size_t Pending() const;
    void Clear();

private:
    struct Entry {
        double due;          // unscaled time; < 0 until the next Run stamps it
        float delay;
        uint64_t sequence;   // equal due times keep the order of the requests
        std::function<void()> work;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    uint64_t nextSequence_ = 0;
};

} // namespace eng
