#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Module.h"
#include "engine/services/AdNetworkAd.h"
#include "engine/services/ServiceRecords.h"
#include "engine/services/ServiceTimers.h"

namespace eng {

// The simulated ad network: initialisation, interstitial and rewarded loads per advert unit, with the
// outcome of each unit scripted in ServicesConfig. Every answer reaches the caller on the main thread
// through the world's queue, never inside the call that asked. Nothing reaches the network.
class AdNetwork final : public Module {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AdNetworkAd> ad, std::optional<AdError> error)>;

    explicit AdNetwork(World& world);

    // One process-wide initialisation; every caller's action runs once it has completed.
    void Initialize(std::function<void()> onComplete);
    [[nodiscard]] bool Initialized() const { return state_ == State::Complete; }

    // settings the game passes on (recorded; the simulation always answers on the main thread)
    void SetRaiseAdEventsOnMainThread(bool onMainThread) { raiseOnMainThread_ = onMainThread; }
    void SetAppPauseOnBackground(bool pause) { pauseOnBackground_ = pause; }
    void SetAdapterConsent(bool consent) { adapterConsent_ = consent; }
    void InitializeAdapter() { adapterInitialized_ = true; }
    [[nodiscard]] bool RaiseAdEventsOnMainThread() const { return raiseOnMainThread_; }
    [[nodiscard]] bool AdapterConsent() const { return adapterConsent_; }

    void LoadInterstitial(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);
    void LoadRewarded(const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);
    [[nodiscard]] int LoadRequests(AdFormat format, std::string_view unitId) const;
    [[nodiscard]] const AdRequest& LastRequest() const { return lastRequest_; }

    void Run(Phase phase) override;

private:
    friend class AdNetworkAd;
    enum class State { NotStarted, Initialising, Complete };
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request, LoadCallback onLoaded);
    void ShowAd(std::shared_ptr<AdNetworkAd> ad, std::function<void(const AdReward&)> onEarned);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    ServiceTimers timers_;
    State state_ = State::NotStarted;
    std::vector<std::function<void()>> waitingForInit_;
    bool raiseOnMainThread_ = false, pauseOnBackground_ = false;
    bool adapterConsent_ = false, adapterInitialized_ = false;
    std::map<std::pair<AdFormat, std::string>, int, std::less<>> loads_;
    AdRequest lastRequest_;
    int nextResponse_ = 1;
};

} // namespace eng
