/*
 * Runs the dependency check at start, then fetches the remote settings and copies them into stored
 * preferences that the advert bridges use. The path is OnStart, StartFetch, FetchComplete,
 * GetData; FetchDataAsync enters the same path at StartFetch. The check answers on a worker
 * thread, so its callback holds a shared status block, a service pointer and a handle to the
 * component instead of the component itself. GetData parses the rating type first, and its result
 * decides whether the fetch is applied.
 */
#include "game/services/AnalyticsManager.h"

#include <charconv>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/platform/WallClock.h"
#include "engine/services/AnalyticsService.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/TolvoBridge.h"

namespace game {

int AnalyticsManager::RateType() { return eng::Preferences::Shared().GetInt("RateType", 0); }
void AnalyticsManager::SetRateType(int value) { eng::Preferences::Shared().SetInt("RateType", value); }

// A status of -1 is the initial value and means the check has not answered yet, so the caller gets
// nullopt; other values are cast back to the enum.
std::optional<eng::DependencyStatus> AnalyticsManager::dependencyStatus() const {
    int s = shared->status.load();
    if (s < 0) return std::nullopt;
    return eng::DependencyStatus(s);
}

void AnalyticsManager::OnStart() {
    auto& service = world().GetModule<eng::AnalyticsService>();
    eng::AnalyticsService* svc = &service;   // the service outlives its worker threads
    // Sharing ownership of the status block lets the worker store its result even if this
    // component has been destroyed meanwhile.
    auto state = shared;
    auto self = Self<AnalyticsManager>();
    service.CheckAndFixDependenciesAsync([svc, state, self](eng::DependencyStatus status) {
        // Stored before the test below, so dependencyStatus also reports a failed check, in which
        // case neither the event nor the fetch is sent.
        state->status.store(int(status));
        if (status != eng::DependencyStatus::Available) {
            eng::Log::Error("Could not resolve all analytics dependencies: ", eng::DependencyStatusName(status));
            return;
        }
        svc->LogEvent("app_open");
        StartFetch(*svc, self);
    });
}

void AnalyticsManager::LogGameEvent(const std::string& eventName) {
    world().GetModule<eng::AnalyticsService>().LogEvent(eventName);
}

std::string AnalyticsManager::GetConfigData(const std::string& cfgName) {
    return world().GetModule<eng::AnalyticsService>().GetValue(cfgName).StringValue();
}

void AnalyticsManager::FetchDataAsync() { StartFetch(world().GetModule<eng::AnalyticsService>(), Self<AnalyticsManager>()); }

void AnalyticsManager::StartFetch(eng::AnalyticsService& service, eng::Ref<AnalyticsManager> self) {
    eng::Log::Info("Fetching data...");
    service.FetchAsync(0.0, [self](const eng::FetchTask& task) {
        // The answer may arrive after the component is gone; the handle then yields null and the
        // result is dropped.
        if (AnalyticsManager* m = self.Get()) m->FetchComplete(task);
    });
}

// The task flags choose just the first log line. What happens next depends on the fetch status the
// service reports, and GetData runs on Success alone.
void AnalyticsManager::FetchComplete(const eng::FetchTask& task) {
    if (task.isCanceled) eng::Log::Info("Fetch canceled.");
    else if (task.isFaulted) eng::Log::Info("Fetch encountered an error.");
    else eng::Log::Info("Fetch completed successfully!");

    auto& service = world().GetModule<eng::AnalyticsService>();
    eng::RemoteConfigInfo info = service.Info();
    switch (info.lastFetchStatus) {
        case eng::LastFetchStatus::Success:
            service.ActivateAsync();
            GetData();
            break;
        case eng::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == eng::FetchFailureReason::Throttled) {
                // throttledEndTime is taken as a count of seconds and turned into local time for
                // the log.
                auto end = eng::WallClock::ToLocal(eng::WallClock::TimePoint(std::chrono::seconds(info.throttledEndTime)));
                eng::Log::Info("Fetch throttled until ", end.ToIso());
            } else {
                eng::Log::Info("Fetch failed for unknown reason");
            }
            break;
        case eng::LastFetchStatus::Pending: eng::Log::Info("Latest Fetch call still pending."); break;
    }
}

// Trims blanks, then demands that the whole remainder is a number. " +12 " gives 12, "3.5" fails
// because parsing stops at the point, and "2147483648" fails as out of range for int.
std::optional<int> AnalyticsManager::ParseInt(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    // Blank or empty text has no first character to point at, so this must come before begin is
    // used as an offset.
    if (begin == std::string::npos) return std::nullopt;
    std::string_view digits(text.data() + begin, end - begin + 1);
    bool plus = digits.front() == '+';
    // from_chars does not accept a leading plus, so it is removed here; the next test then refuses
    // a lone "+" and a mixed sign such as "+-5".
    if (plus) digits.remove_prefix(1);
    if (digits.empty() || (plus && digits.front() == '-')) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || ptr != digits.data() + digits.size()) return std::nullopt;
    return value;
}

void AnalyticsManager::GetData() {
    auto& service = world().GetModule<eng::AnalyticsService>();
    std::optional<int> rate = ParseInt(service.GetValue("rate_type_game").StringValue());
    if (!rate) {
        // Nothing of this fetch is stored when the rating type does not parse.
        eng::Log::Warning("Remote value rate_type_game is not an integer; remote settings not applied");
        return;
    }
    // From here on all values are written. The show interval goes to both bridges, the other two
    // to TolvoBridge alone.
    SetRateType(*rate);
    int64_t gameTimeShowAd = service.GetValue("game_time_show_ad").LongValue();
    int64_t timeFirstGame = service.GetValue("time_first_game").LongValue();
    int64_t countPopUpAds = service.GetValue("count_pop_up_ads").LongValue();
    TolvoBridge::SetTimeShowAds(float(gameTimeShowAd));
    TolvoBridge::SetTimeStartGame(float(timeFirstGame));
    TolvoBridge::SetCountShowAdsPopUp(float(countPopUpAds));
    ApplovinBridge::SetTimeShowAds(float(gameTimeShowAd));
}

void AnalyticsManager::Register(eng::TypeRegistry& registry) {
    registry.Add<AnalyticsManager>("AnalyticsManager");
}

} // namespace game
