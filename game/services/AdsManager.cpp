/*
 * Holds at most one interstitial and one rewarded advert from the ad network and reports their
 * closing to the callers. OnCreate picks the unit ids, and OnStart initialises the network, whose
 * callback makes the first loads. Each loaded advert is a shared object carrying its own handlers,
 * which reach the manager through a handle. A Show call resets the flags and stores the AdActions,
 * the handlers raise the flags, and OnUpdate runs the matching action and loads again.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ServicesConfig.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/ServicesContent.h"

namespace game {

namespace {
eng::AdRequest Request() {
    eng::AdRequest r;
    std::string keyword = eng::ServicesConfig::AccountString("/adNetwork/keyword");
    // With no keyword in the settings the list stays empty, instead of carrying an empty string as
    // a keyword.
    if (!keyword.empty()) r.keywords.push_back(keyword);
    return r;
}
} // namespace

eng::AdNetwork& AdsManager::Network() const { return world().GetModule<eng::AdNetwork>(); }

void AdsManager::OnCreate() {
    MainThreadDispatcher::initDispatcher(false);
    ServicesContent::EnsureLoaded();
    // unitSet selects a branch of the settings: "demo" would read /adNetwork/demo/interstitial and
    // /adNetwork/demo/rewarded. When it is empty, both ids keep the values they had.
    if (!unitSet.empty()) {
        interstitialID = eng::ServicesConfig::AccountString("/adNetwork/" + unitSet + "/interstitial");
        rewardedID = eng::ServicesConfig::AccountString("/adNetwork/" + unitSet + "/rewarded");
    }
    // This only warns; OnStart still initialises the network and requests adverts with whatever
    // ids there are.
    if (interstitialID.empty() || rewardedID.empty())
        eng::Log::Warning("AdsManager ", gameObject().Name(), ": no advert unit ids for \"", unitSet,
                          "\" in the account settings");
}

void AdsManager::OnStart() {
    auto self = Self<AdsManager>();
    auto& network = Network();
    // Initialisation may finish after a scene change has destroyed the manager, so the callback
    // goes through the handle and then loads nothing.
    network.Initialize([self] {
        if (AdsManager* m = self.Get()) {
            m->LoadInterstitialAd();
            m->LoadRewardedAd();
        }
    });
    // Consent is passed on before the adapter is initialised, so the adapter starts with the value
    // in place.
    network.SetAdapterConsent(true);
    network.InitializeAdapter();
}

// Gives up the manager's share of each advert without calling Destroy on it, unlike the load
// methods.
void AdsManager::OnDestroy() {
    // The adverts may still be showing; their handlers hold only a handle to this manager.
    interstitial.reset();
    rewardedAd.reset();
}

void AdsManager::OnUpdate() {
    if (rewardClosedFlag) {
        // The flag is cleared before the action runs, so one closing gives one callback.
        rewardClosedFlag = false;
        // The choice waits for this update, so a reward reported just after the close still counts
        // if it arrives before then. Without one, rvFailed runs.
        if (rewardCompletedFlag) rvCompletetd.Invoke();
        else rvFailed.Invoke();
        rewardCompletedFlag = false;
        LoadRewardedAd();
    }
    if (interClosedFlag) {
        interClosedFlag = false;
        onInterClose.Invoke();
        LoadInterstitialAd();
    }
}

void AdsManager::LogPaid(const eng::AdValue& value, const std::string& unitId, const std::string& network) {
    world().GetModule<eng::AnalyticsService>().LogEvent(
        "ad_impression", {{"valuemicros", value.valueMicros},
                          {"currency", value.currencyCode},
                          {"precision", std::string(eng::AdPrecisionName(value.precision))},
                          {"adunitid", unitId},
                          {"network", network}});
}

// ---- interstitial ----
bool AdsManager::ShowInterstial(AdAction onClose) {
    // A close left over from an earlier advert must not trigger the action stored next.
    interClosedFlag = false;
    onInterClose = std::move(onClose);
    // With no advert held, this returns before any analytics event. Show_Fail_Inter_Ads is logged
    // for an advert that is held but cannot be shown. In both cases onClose is not run here.
    if (!interstitial) return false;
    auto& analytics = world().GetModule<eng::AnalyticsService>();
    if (interstitial->CanShowAd()) {
        interstitial->Show();
        analytics.LogEvent("Show_Inter_Ads");
        return true;
    }
    analytics.LogEvent("Show_Fail_Inter_Ads");
    return false;
}

bool AdsManager::isReadyInter() const { return interstitial && interstitial->CanShowAd(); }

// Replaces the held advert. The old one is destroyed and released before the request goes out, so
// isReadyInter is false until the new one arrives.
void AdsManager::LoadInterstitialAd() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    eng::Log::Info("Loading the interstitial ad.");
    auto self = Self<AdsManager>();
    Network().LoadInterstitial(interstitialID, Request(), [self](std::shared_ptr<eng::AdNetworkAd> ad,
                                                                 std::optional<eng::AdError> error) {
        AdsManager* m = self.Get();
        if (!m) return;
        // A load counts as failed if there is an error or no advert object. The member then stays
        // empty until a later LoadInterstitialAd call succeeds.
        if (error || !ad) {
            eng::Log::Error("interstitial ad failed to load an ad with error : ",
                            error ? error->ToString() : std::string("no advert"));
            return;
        }
        eng::Log::Info("Interstitial ad loaded with response : ", ad->ResponseInfo().ToString());
        m->interstitial = ad;
        // The name is copied out for the handler. Capturing ad in a handler that ad itself stores
        // would make it own itself, and it would never be freed.
        std::string network = ad->ResponseInfo().adapterClassName;
        ad->onAdPaid = [self, network](const eng::AdValue& value) {
            if (AdsManager* m = self.Get()) m->LogPaid(value, m->interstitialID, network);
        };
        ad->onAdImpressionRecorded = [] { eng::Log::Info("Interstitial ad recorded an impression."); };
        ad->onAdClicked = [] { eng::Log::Info("Interstitial ad was clicked."); };
        ad->onAdFullScreenContentOpened = [self] {
            if (AdsManager* m = self.Get()) m->LoadInterstitialAd();
            eng::Log::Info("Interstitial ad full screen content opened.");
        };
        ad->onAdFullScreenContentClosed = [self] {
            // Only the flag is set here; OnUpdate runs the caller's action.
            if (AdsManager* m = self.Get()) m->interClosedFlag = true;
            eng::Log::Info("Interstitial ad full screen content closed.");
        };
        ad->onAdFullScreenContentFailed = [self](const eng::AdError& e) {
            if (AdsManager* m = self.Get()) m->LoadInterstitialAd();
            eng::Log::Error("Interstitial ad failed to open full screen content with error : ", e.ToString());
        };
    });
}

// ---- rewarded ----
bool AdsManager::ShowRewarded(AdAction onCompleted, AdAction onFailed) {
    // Both flags start from false, so an earlier advert's reward or close cannot decide this one.
    rewardClosedFlag = false;
    rewardCompletedFlag = false;
    rvCompletetd = std::move(onCompleted);
    rvFailed = std::move(onFailed);
    auto& analytics = world().GetModule<eng::AnalyticsService>();
    // Unlike the interstitial, a missing advert and one that cannot be shown are treated alike,
    // and both log Show_Fail_Reward_Ads.
    if (rewardedAd && rewardedAd->CanShowAd()) {
        auto self = Self<AdsManager>();
        // The reward is paid for an advert seen to the end, not for a revenue notice.
        rewardedAd->Show([self](const eng::AdReward&) {
            // The reward is noted here and acted on in OnUpdate, once the advert has also closed.
            if (AdsManager* m = self.Get()) m->rewardCompletedFlag = true;
        });
        analytics.LogEvent("Show_Reward_Ads");
        return true;
    }
    analytics.LogEvent("Show_Fail_Reward_Ads");
    return false;
}

bool AdsManager::isReadyReward() const { return rewardedAd && rewardedAd->CanShowAd(); }

// Works like LoadInterstitialAd: the old advert goes first, and isReadyReward stays false until
// the callback stores a new one.
void AdsManager::LoadRewardedAd() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    eng::Log::Info("Loading the rewarded ad.");
    auto self = Self<AdsManager>();
    Network().LoadRewarded(rewardedID, Request(), [self](std::shared_ptr<eng::AdNetworkAd> ad,
                                                         std::optional<eng::AdError> error) {
        AdsManager* m = self.Get();
        if (!m) return;
        // A failure is logged and leaves rewardedAd empty; no retry is scheduled at this point.
        if (error || !ad) {
            eng::Log::Error("Rewarded ad failed to load an ad with error : ",
                            error ? error->ToString() : std::string("no advert"));
            return;
        }
        eng::Log::Info("Rewarded ad loaded with response : ", ad->ResponseInfo().ToString());
        m->rewardedAd = ad;
        // Held as a string for the same reason as in the interstitial: the advert's handlers must
        // not own the advert.
        std::string network = ad->ResponseInfo().adapterClassName;
        ad->onAdPaid = [self, network](const eng::AdValue& value) {
            if (AdsManager* m = self.Get()) m->LogPaid(value, m->rewardedID, network);
            eng::Log::Info("Rewarded ad paid ", value.valueMicros, " ", value.currencyCode, ".");
        };
        ad->onAdImpressionRecorded = [] { eng::Log::Info("Rewarded ad recorded an impression."); };
        ad->onAdClicked = [] { eng::Log::Info("Rewarded ad was clicked."); };
        ad->onAdFullScreenContentOpened = [] { eng::Log::Info("Rewarded ad full screen content opened."); };
        ad->onAdFullScreenContentClosed = [self] {
            if (AdsManager* m = self.Get()) {
                m->rewardClosedFlag = true;
                m->LoadRewardedAd();
            }
            eng::Log::Info("Rewarded ad full screen content closed.");
        };
        ad->onAdFullScreenContentFailed = [self](const eng::AdError& e) {
            if (AdsManager* m = self.Get()) m->LoadRewardedAd();
            eng::Log::Error("Rewarded ad failed to open full screen content with error : ", e.ToString());
        };
    });
}

// OnCreate derives the unit ids from unitSet, so the field has to be filled in before then.
void AdsManager::Register(eng::TypeRegistry& registry) {
    registry.Add<AdsManager>("AdsManager")
        .Field("unitSet", &AdsManager::unitSet)
        .Method("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Method("LoadRewarded", &AdsManager::LoadRewarded);
}

} // namespace game
