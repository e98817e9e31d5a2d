/*
 * Requests mediation adverts and turns their events into the callers' AdActions. OnCreate reads
 * the unit ids, OnStart initialises the SDK, and the initialized event attaches the handlers and
 * starts the first loads. A Show call clears old flags, stores the new actions and asks for the
 * display. Later events raise flags that RewardedCheck and InterstitialCheck consume: the rewarded
 * result is settled inside the hidden event, the interstitial one in OnUpdate. Failed
 * interstitial, rewarded and banner loads are repeated through Invoke after a growing delay.
 */
#include "game/services/AdsApplovinManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/MediationService.h"
#include "engine/services/ServicesConfig.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/ServicesContent.h"
#include "game/services/TolvoBridge.h"

namespace game {

eng::MediationService& AdsApplovinManager::Service() const { return world().GetModule<eng::MediationService>(); }

// Callers raise their counter before asking, so the first failure waits 2 s and the third 8 s.
// From the sixth on the wait stays at 64 s.
float AdsApplovinManager::BackOffSeconds(int attempt) { return std::pow(2.f, float(std::min(6, attempt))); }

void AdsApplovinManager::OnCreate() {
    // The settings content has to be loaded before the ids below are read from it.
    ServicesContent::EnsureLoaded();
    using eng::ServicesConfig;
    maxSdkKey = ServicesConfig::AccountString("/mediation/sdkKey");
    adUnitIdInter = ServicesConfig::AccountString("/mediation/interstitial");
    adUnitIdReward = ServicesConfig::AccountString("/mediation/rewarded");
    bannerAdUnitID = ServicesConfig::AccountString("/mediation/banner");
    appOpenId = ServicesConfig::AccountString("/mediation/appOpen");
}

void AdsApplovinManager::OnStart() { InitMaxSdk(); }

void AdsApplovinManager::InitMaxSdk() {
    auto& service = Service();
    // Handlers capture a handle rather than this, and Get() gives null once the manager is gone,
    // which is why each one tests it first.
    auto self = Self<AdsApplovinManager>();
    // Every subscription lives with this component: a destroyed manager hears nothing.
    subscriptions += service.onSdkInitialized.Subscribe([self] {
        if (auto* m = self.Get()) m->OnSdkInitialized();
    });
    // The initialized handler is already attached here, so an SDK that finishes at once is still
    // heard. The key must be set before InitializeSdk.
    service.SetSdkKey(maxSdkKey);
    service.InitializeSdk();
    // One handler serves five formats, because the advert info itself names the unit, format and
    // network. MREC is covered too, though this class loads none.
    auto revenue = [self](const std::string&, const eng::MediationAdInfo& info) {
        if (auto* m = self.Get()) m->LogRevenue(info);
    };
    for (auto* events : {&service.appOpen, &service.interstitial, &service.rewarded, &service.banner, &service.mrec})
        subscriptions += events->onAdRevenuePaid.Subscribe(revenue);
}

// The first requests wait for this event instead of going out in OnStart, since the SDK must be
// initialised before it can load adverts.
void AdsApplovinManager::OnSdkInitialized() {
    InitAppOpen();
    SetUpBanner();
    SetUpInterstitial();
    SetUpRewarded();
}

// The revenue is passed on as received with a fixed USD label; no conversion takes place here.
void AdsApplovinManager::LogRevenue(const eng::MediationAdInfo& info) {
    world().GetModule<eng::AnalyticsService>().LogEvent(
        "ad_impression", {{"ad_platform", eng::ServicesConfig::AccountString("/mediation/platformName")},
                          {"ad_source", info.networkName},
                          {"ad_unit_name", info.adUnitIdentifier},
                          {"ad_format", info.adFormat},
                          {"value", info.revenue},
                          {"currency", std::string("USD")}});
}

// ---- interstitial ----
void AdsApplovinManager::SetUpInterstitial() {
    auto& e = Service().interstitial;
    auto self = Self<AdsApplovinManager>();
    subscriptions += e.onAdLoaded.Subscribe([self](const std::string&, const eng::MediationAdInfo&) {
        // A successful load ends the run of failures, so the next failure starts again from the 2
        // s wait.
        if (auto* m = self.Get()) m->retryAttemptInter = 0;
    });
    subscriptions += e.onAdLoadFailed.Subscribe([self](const std::string&, const eng::MediationErrorInfo&) {
        if (auto* m = self.Get()) {
            ++m->retryAttemptInter;
            m->Invoke(&AdsApplovinManager::LoadInterstitial, BackOffSeconds(m->retryAttemptInter));
        }
    });
    // A display failure asks for a replacement at once and leaves the retry counter alone; the
    // back-off applies to failed loads.
    subscriptions += e.onAdDisplayFailed.Subscribe(
        [self](const std::string&, const eng::MediationErrorInfo&, const eng::MediationAdInfo&) {
            if (auto* m = self.Get()) m->LoadInterstitial();
        });
    subscriptions += e.onAdHidden.Subscribe([self](const std::string&, const eng::MediationAdInfo&) {
        auto* m = self.Get();
        if (!m) return;
        // The close action does not run here: the flag leaves it to InterstitialCheck in OnUpdate.
        m->interClosedFlag = true;
        if (auto* facade = TolvoBridge::instance.Get()) facade->LogAdsSpam();
        m->LoadInterstitial();
    });
    LoadInterstitial();
}

// Returns true when a display was requested, which does not yet prove that the advert appeared. On
// false onClose is not run here, so the caller has to carry on by itself.
bool AdsApplovinManager::ShowInterstitial(AdAction onClose) {
    // Clearing a leftover close first keeps the new action from running for an earlier advert.
    interClosedFlag = false;
    onInterClose = std::move(onClose);
    auto& analytics = world().GetModule<eng::AnalyticsService>();
    if (isAvailableInter()) {
        eng::Log::Info("Showing");
        Service().ShowInterstitial(adUnitIdInter);
        analytics.LogEvent("Show_Inter_Ads");
        return true;
    }
    eng::Log::Info("Ad not ready");
    analytics.LogEvent("Show_Fail_Inter_Ads");
    return false;
}

void AdsApplovinManager::LoadInterstitial() { Service().LoadInterstitial(adUnitIdInter); }
bool AdsApplovinManager::isAvailableInter() const { return Service().IsInterstitialReady(adUnitIdInter); }

// ---- rewarded ----
void AdsApplovinManager::SetUpRewarded() {
    auto& e = Service().rewarded;
    auto self = Self<AdsApplovinManager>();
    subscriptions += e.onAdLoaded.Subscribe([self](const std::string&, const eng::MediationAdInfo&) {
        if (auto* m = self.Get()) m->retryAttemptReward = 0;
    });
    subscriptions += e.onAdLoadFailed.Subscribe([self](const std::string&, const eng::MediationErrorInfo&) {
        if (auto* m = self.Get()) {
            ++m->retryAttemptReward;
            // The retry is scheduled, not called directly, so repeated failures cannot turn into a
            // tight loop of requests.
            m->Invoke(&AdsApplovinManager::LoadRewardedAd, BackOffSeconds(m->retryAttemptReward));
        }
    });
    subscriptions += e.onAdDisplayFailed.Subscribe(
        [self](const std::string&, const eng::MediationErrorInfo&, const eng::MediationAdInfo&) {
            if (auto* m = self.Get()) m->LoadRewardedAd();
        });
    subscriptions += e.onAdReceivedReward.Subscribe(
        [self](const std::string&, const eng::MediationReward&, const eng::MediationAdInfo&) {
            // Only the fact is noted here. It must be set before the hidden event arrives, because
            // that event picks the outcome immediately.
            if (auto* m = self.Get()) m->rewardCompletedFlag = true;
        });
    subscriptions += e.onAdHidden.Subscribe([self](const std::string&, const eng::MediationAdInfo&) {
        auto* m = self.Get();
        if (!m) return;
        m->rewardClosedFlag = true;
        m->RewardedCheck();   // the caller's action runs inside the hidden notification
        m->LoadRewardedAd();
    });
    LoadRewardedAd();
}

// Takes two actions, of which RewardedCheck runs one after the advert closes. When no advert is
// ready it returns false and runs neither.
bool AdsApplovinManager::ShowReward(AdAction onCompleted, AdAction onFailed) {
    // Both flags are reset before the show, so a reward earned in an earlier advert cannot count
    // for this one.
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    auto& analytics = world().GetModule<eng::AnalyticsService>();
    if (isAvailableVideo()) {
        eng::Log::Info("Showing");
        Service().ShowRewardedAd(adUnitIdReward);
        analytics.LogEvent("Show_Reward_Ads");
        return true;
    }
    eng::Log::Info("Ad not ready");
    analytics.LogEvent("Show_Fail_Reward_Ads");
    return false;
}

void AdsApplovinManager::LoadRewardedAd() { Service().LoadRewardedAd(adUnitIdReward); }
bool AdsApplovinManager::isAvailableVideo() const { return Service().IsRewardedAdReady(adUnitIdReward); }

// ---- per-frame checks ----
void AdsApplovinManager::RewardedCheck() {
    // Called from the hidden event and from OnUpdate. The closed flag is dropped before the action
    // runs, so the second caller finds nothing left to do.
    if (!rewardClosedFlag) return;
    rewardClosedFlag = false;
    // Reward received, then closed: rvCompletetd runs. Closed without the reward event: rvFailed
    // runs.
    if (rewardCompletedFlag) rvCompletetd.Invoke();
    else rvFailed.Invoke();
    rewardCompletedFlag = false;
    LoadRewardedAd();
}

void AdsApplovinManager::InterstitialCheck() {
    if (!interClosedFlag) return;
    interClosedFlag = false;
    // The action is moved out before it runs, so it may call ShowInterstitial itself and store a
    // new onInterClose without that one being wiped afterwards. The reset is needed because a
    // moved-from std::function has no specified content.
    AdAction action = std::move(onInterClose);
    onInterClose = {};
    action.Invoke();
    LoadInterstitial();
}

// The interstitial close action depends on this update; the rewarded result has normally been
// settled by the hidden event already.
void AdsApplovinManager::OnUpdate() {
    RewardedCheck();
    InterstitialCheck();
}

// ---- banner ----
void AdsApplovinManager::SetUpBanner() {
    // The banner's events drive its own retry loop: a failed load schedules CreateBanner again,
    // and a successful one clears the counter.
    auto& e = Service().banner;
    auto self = Self<AdsApplovinManager>();
    // Unit ids stay out of the log, so the banner lines end at their colon.
    subscriptions += e.onAdLoaded.Subscribe([self](const std::string&, const eng::MediationAdInfo&) {
        auto* m = self.Get();
        if (!m) return;
        // isAvailableBanner reports this flag, so it follows the latest load result, not whether
        // the banner is on screen.
        m->isBannerLoaded = true;
        m->retryAttemptBanner = 0;
        eng::Log::Info("Banner Loaded:");
    });
    subscriptions += e.onAdLoadFailed.Subscribe([self](const std::string&, const eng::MediationErrorInfo& error) {
        auto* m = self.Get();
        if (!m) return;
        m->isBannerLoaded = false;
        ++m->retryAttemptBanner;
        eng::Log::Warning("Banner failed to load with error code: ", error.ToString());
        eng::Log::Warning("Load Banner Fail:");
        m->Invoke(&AdsApplovinManager::CreateBanner, BackOffSeconds(m->retryAttemptBanner));
    });
    // The first creation comes half a second after the SDK is ready, apart from the other formats'
    // first loads.
    Invoke(&AdsApplovinManager::CreateBanner, 0.5f);
}

// Runs for the first attempt and for every retry. It does not show the banner; that takes a
// ShowBanner call.
void AdsApplovinManager::CreateBanner() {
    eng::BannerSettings settings;
    settings.position = eng::BannerPosition::BottomCenter;
    // Extra parameters are strings, hence "false" in quotes. With adaptive sizing off, the width
    // below is set explicitly.
    settings.extraParameters["adaptive_banner"] = "false";
    settings.width = 400.f;
    settings.backgroundRgba = 0x00000000;   // fully transparent black
    Service().CreateBanner(bannerAdUnitID, settings);
}

void AdsApplovinManager::ShowBanner() {
    // Both bridges must return exactly 1; any other value from either leaves the banner as it is.
    // Hiding has no such condition.
    if (TolvoBridge::CanShowAd() == 1 && ApplovinBridge::CanShowAd() == 1) Service().ShowBanner(bannerAdUnitID);
}

void AdsApplovinManager::HidenBanner() { Service().HideBanner(bannerAdUnitID); }

// ---- app open: loaded once, never shown ----
void AdsApplovinManager::InitAppOpen() { LoadAppOpen(); }

void AdsApplovinManager::LoadAppOpen() {
    timeStart = float(world().time().time);
    Service().LoadAppOpenAd(appOpenId);
}

void AdsApplovinManager::ShowAdIfReady() {
    // The service has no app-open display in this game; a missing advert is requested again.
    if (!Service().IsAppOpenAdReady(appOpenId)) LoadAppOpen();
}

// Records the start-up request and makes sure an app-open advert is loaded or requested; nothing
// is displayed.
void AdsApplovinManager::ShowAdsOnStartUp() {
    showAdsOpen = true;
    isAppOpenAdsShowOnStartUp = true;
    ShowAdIfReady();
}

// No fields are registered, because the unit ids come from the account settings in OnCreate.
void AdsApplovinManager::Register(eng::TypeRegistry& registry) {
    registry.Add<AdsApplovinManager>("AdsApplovinManager")
        .Method("ShowBanner", &AdsApplovinManager::ShowBanner)
        .Method("HidenBanner", &AdsApplovinManager::HidenBanner);
}

} // namespace game
