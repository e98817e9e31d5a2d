#pragma once
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/Module.h"
#include "engine/services/ServiceRecords.h"
#include "engine/services/ServiceTimers.h"

namespace eng {

// The simulated analytics and remote-configuration service.
// Events go to analytics.jsonl in the data folder, one {"event": name, "params": {...}} object per line
// with the parameters in the order given, and to memory. Remote values come from ServicesConfig's server
// values; activated values are kept in the data folder so that a launch starts with the last active set,
// as the real service does. Nothing reaches the network.
class AnalyticsService final : public Module {
public:
    explicit AnalyticsService(World& world);
    ~AnalyticsService() override;   // waits for its worker threads

    // The continuation runs on a worker thread (it may log events and start a fetch, nothing else).
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);

    void LogEvent(std::string_view name, AnalyticsParams params = {});   // any thread
    [[nodiscard]] std::vector<AnalyticsEvent> Events() const;

    // remote configuration; the fetch answers on the main thread
    void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchTask&)> onComplete);   // any thread
    void ActivateAsync(std::function<void(bool changed)> onDone = {});   // completes in the next frame
    [[nodiscard]] RemoteConfigInfo Info() const;
    [[nodiscard]] RemoteValue GetValue(std::string_view key) const;
    [[nodiscard]] std::map<std::string, std::string> ActiveValues() const;
    void SetActiveValues(std::map<std::string, std::string> values);   // as if activated earlier
    [[nodiscard]] int FetchRequests() const;

    void Run(Phase phase) override;

private:
    void SaveActive() const;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;   // wakes sleeping workers when the service goes
    bool stop_ = false;
    std::vector<std::thread> workers_;
    std::vector<AnalyticsEvent> events_;
    ServiceTimers timers_;
    RemoteConfigInfo info_;
    std::map<std::string, std::string> fetched_, active_;
    bool hasFetched_ = false;
    int fetches_ = 0;
};

} // namespace eng
