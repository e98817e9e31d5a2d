#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/ServiceRecords.h"

namespace eng {
class AnalyticsService;
class TypeRegistry;
} // namespace eng

namespace game {

// Analytics events and the four remote values copied into the stored advert settings once per launch.
class AnalyticsManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // The dependency status, once the check has completed (written by the worker thread).
    [[nodiscard]] std::optional<eng::DependencyStatus> dependencyStatus() const;

    [[nodiscard]] static int RateType();
    static void SetRateType(int value);

    void LogGameEvent(const std::string& eventName);
    std::string GetConfigData(const std::string& cfgName);

    void FetchDataAsync();
    void FetchComplete(const eng::FetchTask& task);
    void GetData();

    // Decimal int as the remote text gives it: optional blanks around, optional sign, 32-bit range.
    [[nodiscard]] static std::optional<int> ParseInt(const std::string& text);

private:
    void OnStart() override;
    // Worker-thread safe: touches only the service and a handle to the manager.
    static void StartFetch(eng::AnalyticsService& service, eng::Ref<AnalyticsManager> self);

    struct Shared {
        std::atomic<int> status{-1};
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

} // namespace game
