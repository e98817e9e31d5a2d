#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/services/ServiceRecords.h"
#include "game/services/AdAction.h"

namespace eng {
class MediationService;
class TypeRegistry;
} // namespace eng

namespace game {

// The mediation service's interstitial and rewarded adverts, kept loaded with exponential back-off,
// plus a hidden banner and an app-open advert that is loaded once and never shown.
class AdsApplovinManager final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // from the account settings (/mediation/...)
    std::string maxSdkKey;
    std::string adUnitIdInter, adUnitIdReward, bannerAdUnitID, appOpenId;

    int retryAttemptInter = 0, retryAttemptReward = 0, retryAttemptBanner = 0;
    bool interClosedFlag = false;
    AdAction onInterClose;
    bool rewardClosedFlag = false, rewardCompletedFlag = false;
    AdAction rvCompletetd, rvFailed;
    bool isBannerLoaded = false;
    float timeStart = 0.f;        // game time of the last app-open load request, s
    bool showAdsOpen = false;
    bool isAppOpenAdsShowOnStartUp = false;

    void InitMaxSdk();
    bool ShowInterstitial(AdAction onClose);
    void LoadInterstitial();
    [[nodiscard]] bool isAvailableInter() const;
    bool ShowReward(AdAction onCompleted, AdAction onFailed);
    void LoadRewardedAd();
    [[nodiscard]] bool isAvailableVideo() const;
    [[nodiscard]] bool isReadyVideoAd() const { return isAvailableVideo(); }
    void ShowBanner();
    void HidenBanner();
    [[nodiscard]] bool isAvailableBanner() const { return isBannerLoaded; }
    void InitAppOpen();
    void LoadAppOpen();
    void ShowAdIfReady();
    void ShowAdsOnStartUp();

    [[nodiscard]] static float BackOffSeconds(int attempt);   // 2^min(6, attempt)

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    [[nodiscard]] eng::MediationService& Service() const;
    void OnSdkInitialized();
    void SetUpInterstitial();
    void SetUpRewarded();
    void SetUpBanner();
    void CreateBanner();
    void RewardedCheck();
    void InterstitialCheck();
    void LogRevenue(const eng::MediationAdInfo& info);

    eng::SubscriptionSet subscriptions;
};

} // namespace game
