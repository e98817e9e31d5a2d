/*
 * Holds delayed callbacks until their real-time delay has passed, then posts them to the world in
 * order of due time. Threads may add entries under the mutex, but only Run reads the clock, so a
 * delay starts counting at the first Run after the request.
 */
#include "engine/services/ServiceTimers.h"

#include <algorithm>

#include "engine/core/World.h"

namespace eng {

void ServiceTimers::After(float seconds, std::function<void()> work) {
    if (!work) return;
    std::lock_guard lock(mutex_);
    entries_.push_back({-1.0, std::max(0.f, seconds), nextSequence_++, std::move(work)});
}

void ServiceTimers::Run(World& world) {
    double now = world.time().unscaledTime;
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        // An entry with a delay of 0.5 s first seen at 10.0 falls due at 10.5; a zero delay is due
        // in this same pass.
        for (auto& e : entries_)
            if (e.due < 0.0) e.due = now + e.delay;
        auto split = std::stable_partition(entries_.begin(), entries_.end(), [now](const Entry& e) {
            return e.due > now + 1e-9;
        });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(entries_.end()));
        entries_.erase(split, entries_.end());
    }
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (auto& e : due) world.Post(std::move(e.work));
}

size_t ServiceTimers::Pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void ServiceTimers::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

} // namespace eng
