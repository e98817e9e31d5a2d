/*
 * Simulates analytics and remote config: events are kept in memory and appended to a JSON-lines
 * file, while config values move from the scripted server to a fetched set and from there to the
 * active set. Only the active set is read by GetValue and saved for the next start. Fetches and
 * activations finish on timers driven by Run in the Input phase, but dependency checks run on
 * worker threads, so the shared state is guarded by mutex_. Callbacks are called with that mutex
 * released, which lets them call back into the service.
 */
#include "engine/services/AnalyticsService.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataFolder.h"
#include "engine/io/JsonFile.h"
#include "engine/platform/WallClock.h"
#include "engine/services/ServicesConfig.h"

namespace eng {

using Json = nlohmann::ordered_json;

namespace {
constexpr const char* kEventsFile = "analytics.jsonl";
constexpr const char* kActiveFile = "remote_config_active.json";
constexpr int64_t kThrottleSeconds = 3600;
} // namespace

// Restores the values saved by SaveActive. A missing file is normal and passes silently; entries
// that are not strings are skipped, so {"a":"1","b":2} restores only a.
AnalyticsService::AnalyticsService(World& world) : Module(world) {
    auto path = DataFolder::File(kActiveFile);
    if (path.empty()) return;
    auto result = JsonFile::Load(path);
    if (result.status == JsonFile::Status::Missing) return;
    if (!result.Ok() || !result.value.is_object()) {
        Log::Warning("Remote config: ", kActiveFile, " unreadable; starting without active values");
        AtomicFile::KeepAside(path);
        return;
    }
    for (auto& [k, v] : result.value.items())
        if (v.is_string()) active_[k] = v.get<std::string>();
}

// stop_ is set under the mutex so that a worker about to wait cannot miss the wake-up. The joins
// happen after it is released, because a woken worker must take it again to leave its wait.
AnalyticsService::~AnalyticsService() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        workers.swap(workers_);
    }
    stopping_.notify_all();
    for (auto& t : workers)
        if (t.joinable()) t.join();
}

// The continuation runs on the worker thread, not through the world's queue. Once stop_ is set,
// new checks are dropped without an answer.
void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    AnalyticsScript script = ServicesConfig::Simulation().analytics;
    std::lock_guard lock(mutex_);
    if (stop_) return;
    workers_.emplace_back([this, continuation = std::move(continuation), script] {
        {
            std::unique_lock lock(mutex_);
            bool hang = script.dependencyCheck == InitOutcome::Hang;
            // For a hang, 1e7 s is about 116 days, so in practice the worker sleeps until the
            // destructor wakes it.
            auto delay = std::chrono::duration<float>(hang ? 1e7f : script.dependencyDelay);
            // A world that closes first cuts the wait short; only a hung check never answers.
            stopping_.wait_for(lock, delay, [this] { return stop_; });
            if (hang) return;
        }
        if (continuation) continuation(script.dependencies);
    });
}

void AnalyticsService::LogEvent(std::string_view name, AnalyticsParams params) {
    if (name.empty()) {
        Log::Warning("Analytics: an event without a name was dropped");
        return;
    }
    Json line = Json::object();
    line["event"] = std::string(name);
    Json p = Json::object();
    // The parameters are copied into the JSON before the move into events_ below empties them.
    // Each keeps its own JSON type, giving a line such as {"event":"start","params":{"level":3}}.
    for (auto& param : params) std::visit([&p, &param](const auto& v) { p[param.first] = v; }, param.second);
    line["params"] = std::move(p);
    // Held through the file write, so lines from different threads stay whole and in the same
    // order as events_. Without a data folder the event is kept in memory only.
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), std::move(params)});
    auto path = DataFolder::File(kEventsFile);
    if (path.empty()) return;
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out) Log::Error("Analytics: cannot append to ", path.string());
}

std::vector<AnalyticsEvent> AnalyticsService::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void AnalyticsService::FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> onComplete) {
    AnalyticsScript script = ServicesConfig::Simulation().analytics;
    // The server's values are copied at the time of the call; changes made during the fetch delay
    // are not part of this fetch.
    std::map<std::string, std::string> server = ServicesConfig::ServerValues();
    {
        std::lock_guard lock(mutex_);
        // A cached fetch younger than the allowed age answers from the cache.
        if (cacheExpirationSeconds > 0.0 && hasFetched_) server = fetched_;
    }
    // Counted once its answer is on the way, so that a caller on another thread that sees the count
    // also sees the answer coming.
    auto counted = [this] {
        std::lock_guard lock(mutex_);
        ++fetches_;
    };
    if (script.fetch == FetchOutcome::Hang) {
        counted();
        return;
    }
    timers_.After(script.fetchDelay, [this, script, server, onComplete] {
        FetchTask task;
        {
            std::lock_guard lock(mutex_);
            switch (script.fetch) {
                case FetchOutcome::Success:
                    info_.lastFetchStatus = LastFetchStatus::Success;
                    info_.lastFetchFailureReason = FetchFailureReason::Unknown;
                    // Success fills only the fetched set; GetValue sees it after ActivateAsync.
                    // The other outcomes leave the fetched set alone, so values from an earlier
                    // success can still be activated.
                    fetched_ = server;
                    hasFetched_ = true;
                    break;
                case FetchOutcome::Failure:
                    task.isFaulted = true;
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                    info_.lastFetchFailureReason = FetchFailureReason::Error;
                    break;
                case FetchOutcome::Throttled:
                    task.isFaulted = true;
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                    info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                    // In Unix seconds: throttled at 1000, the end time is 4600.
                    info_.throttledEndTime = WallClock::UtcNow().unixSeconds + kThrottleSeconds;
                    break;
                // onComplete still runs for a pending fetch, with the task's flags as constructed.
                case FetchOutcome::Pending: info_.lastFetchStatus = LastFetchStatus::Pending; break;
                case FetchOutcome::Hang: break;
                case FetchOutcome::Canceled:
                    task.isCanceled = true;
                    task.isCompleted = false;
                    info_.lastFetchStatus = LastFetchStatus::Failure;
                    info_.lastFetchFailureReason = FetchFailureReason::Unknown;
                    break;
            }
        }
        if (onComplete) onComplete(task);
    });
    counted();
}

// Reports true only if a fetch has succeeded and its values differ from the active ones. With a=1
// active and a=2 fetched, the first activation gives true and a repeat gives false.
void AnalyticsService::ActivateAsync(std::function<void(bool)> onDone) {
    timers_.After(0.f, [this, onDone] {
        bool changed = false;
        {
            std::lock_guard lock(mutex_);
            if (hasFetched_ && fetched_ != active_) {
                active_ = fetched_;
                changed = true;
            }
        }
        // SaveActive locks the mutex itself, so it has to be called after the block above has
        // released it.
        if (changed) SaveActive();
        if (onDone) onDone(changed);
    });
}

RemoteConfigInfo AnalyticsService::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

RemoteValue AnalyticsService::GetValue(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = active_.find(std::string(key));
    if (it == active_.end()) return {};
    return RemoteValue{it->second, true};
}

std::map<std::string, std::string> AnalyticsService::ActiveValues() const {
    std::lock_guard lock(mutex_);
    return active_;
}

// Replaces the whole active set but not the fetched one, so a later ActivateAsync can overwrite
// these values with those last fetched.
void AnalyticsService::SetActiveValues(std::map<std::string, std::string> values) {
    {
        std::lock_guard lock(mutex_);
        active_ = std::move(values);
    }
    SaveActive();
}

int AnalyticsService::FetchRequests() const {
    std::lock_guard lock(mutex_);
    return fetches_;
}

// The values are copied under the lock and written after it is released, so other threads do not
// wait for the disk.
void AnalyticsService::SaveActive() const {
    Json out = Json::object();
    {
        std::lock_guard lock(mutex_);
        for (auto& [k, v] : active_) out[k] = v;
    }
    auto path = DataFolder::File(kActiveFile);
    if (!path.empty()) JsonFile::Write(path, out, 2);
}

void AnalyticsService::Run(Phase phase) {
    if (phase == Phase::Input) timers_.Run(world_);
}

} // namespace eng
