#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Module.h"
#include "engine/services/ServiceRecords.h"
#include "engine/services/ServiceTimers.h"

namespace eng {

// The notifications of one advert format of the mediation service; each carries the advert unit id.
struct MediationFormatEvents {
    Event<const std::string&, const MediationAdInfo&> onAdLoaded;
    Event<const std::string&, const MediationErrorInfo&> onAdLoadFailed;
    Event<const std::string&, const MediationAdInfo&> onAdDisplayed;
    Event<const std::string&, const MediationAdInfo&> onAdClicked;
    Event<const std::string&, const MediationErrorInfo&, const MediationAdInfo&> onAdDisplayFailed;
    Event<const std::string&, const MediationAdInfo&> onAdHidden;
    Event<const std::string&, const MediationAdInfo&> onAdRevenuePaid;
    Event<const std::string&, const MediationReward&, const MediationAdInfo&> onAdReceivedReward;   // rewarded only
};

// The simulated ad-mediation service: SDK key and initialisation, interstitial, rewarded, banner and
// app-open units, all scripted per unit in ServicesConfig. Notifications are raised on the main thread
// through the world's queue. Nothing reaches the network.
class MediationService final : public Module {
public:
    explicit MediationService(World& world);

    Event<> onSdkInitialized;
    MediationFormatEvents interstitial, rewarded, banner, appOpen, mrec;

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }   // kept, never logged
    void InitializeSdk();
    [[nodiscard]] bool IsInitialized() const { return initialized_; }

    void LoadInterstitial(const std::string& unitId);
    [[nodiscard]] bool IsInterstitialReady(std::string_view unitId) const;
    void ShowInterstitial(const std::string& unitId);

    void LoadRewardedAd(const std::string& unitId);
    [[nodiscard]] bool IsRewardedAdReady(std::string_view unitId) const;
    void ShowRewardedAd(const std::string& unitId);

    void CreateBanner(const std::string& unitId, const BannerSettings& settings);
    void ShowBanner(const std::string& unitId);
    void HideBanner(const std::string& unitId);
    [[nodiscard]] bool IsBannerShowing(std::string_view unitId) const;
    [[nodiscard]] const BannerSettings* BannerOf(std::string_view unitId) const;

    void LoadAppOpenAd(const std::string& unitId);
    [[nodiscard]] bool IsAppOpenAdReady(std::string_view unitId) const;

    [[nodiscard]] int LoadRequests(std::string_view format, std::string_view unitId) const;

    void Run(Phase phase) override;

private:
    struct Unit {
        bool ready = false;
        bool showing = false;
        bool bannerShowing = false;
        BannerSettings banner;
        int loads = 0;
    };
    void Load(const char* format, MediationFormatEvents MediationService::*events, const std::string& unitId);
    void Show(const char* format, MediationFormatEvents MediationService::*events, const std::string& unitId,
              bool rewardedFormat);
    MediationAdInfo InfoFor(const char* format, const std::string& unitId) const;
    Unit* Find(std::string_view format, std::string_view unitId);
    const Unit* Find(std::string_view format, std::string_view unitId) const;

    ServiceTimers timers_;
    std::string sdkKey_;
    bool initStarted_ = false;
    bool initialized_ = false;
    std::map<std::string, Unit, std::less<>> units_;   // by format + "/" + unit id
};

} // namespace eng
