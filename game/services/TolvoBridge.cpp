/*
 * Chooses which advert network serves a request, and joins the stored advert settings, analytics,
 * cross promotion and audio adverts behind one component. OnCreate makes the first bridge the
 * shared instance and reads the account values before anything uses them. Interstitials and
 * rewarded adverts try the networks in a fixed order and ask for new loads when none can show.
 * Audio adverts go through InitOdee, then the success event, then ShowAdOdeeo. The advert switches
 * live in the preference store, so they are read afresh at each decision.
 */
#include "game/services/TolvoBridge.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Application.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/AudioAdService.h"
#include "engine/services/ServicesConfig.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/GDPRScript.h"
#include "game/services/PromotionManager.h"
#include "game/services/ServicesContent.h"

namespace game {

eng::Ref<TolvoBridge> TolvoBridge::instance;

namespace {
eng::Preferences& Prefs() { return eng::Preferences::Shared(); }
} // namespace

// ---- stored settings ----
int TolvoBridge::CheckFirstOpenGame() { return Prefs().GetInt("CheckFirstOpenGame", 0); }
void TolvoBridge::SetCheckFirstOpenGame(int value) { Prefs().SetInt("CheckFirstOpenGame", value); }
// The second argument is the value used while nothing is stored, so adverts are allowed until some
// code stores something other than 1.
int TolvoBridge::CanShowAd() { return Prefs().GetInt("CanShowAd", 1); }
void TolvoBridge::SetCanShowAd(int value) { Prefs().SetInt("CanShowAd", value); }
int TolvoBridge::CanShowAdFistGame() { return Prefs().GetInt("CanShowAdFistGame", 1); }
void TolvoBridge::SetCanShowAdFistGame(int value) { Prefs().SetInt("CanShowAdFistGame", value); }
// Seconds that must pass between two interstitials shown by ShowInterstitial.
float TolvoBridge::TimeShowAds() { return Prefs().GetFloat("TimeShowAds", 45.f); }
void TolvoBridge::SetTimeShowAds(float seconds) { Prefs().SetFloat("TimeShowAds", seconds); }
float TolvoBridge::TimeStartGame() { return Prefs().GetFloat("TimeStartGame", 180.f); }
void TolvoBridge::SetTimeStartGame(float seconds) { Prefs().SetFloat("TimeStartGame", seconds); }
// The default of 2 matches neither case in LogAdsSpam, so nothing is logged there until 0 or 1 has
// been stored.
float TolvoBridge::SettingCheckSpam() { return Prefs().GetFloat("SettingCheckSpam", 2.f); }
void TolvoBridge::SetSettingCheckSpam(float value) { Prefs().SetFloat("SettingCheckSpam", value); }
float TolvoBridge::CountShowAdsPopUp() { return Prefs().GetFloat("CountShowAdsPopUp", 3.f); }
void TolvoBridge::SetCountShowAdsPopUp(float value) { Prefs().SetFloat("CountShowAdsPopUp", value); }

// ---- lifecycle ----
void TolvoBridge::OnCreate() {
    // A second bridge, for example from loading the first scene again, destroys its own object and
    // returns before touching any setting. The first one keeps its state and its cooldown.
    if (instance && instance.Get() != this) {
        world().Destroy(Object());
        return;
    }
    instance = Self<TolvoBridge>();
    world().DontDestroyOnLoad(Object());
    ServicesContent::EnsureLoaded();
    // Account values live in content/config, never in code or scenes.
    if (url.empty()) url = eng::ServicesConfig::AccountString("/storeUrl");
    // Depends on EnsureLoaded above having read the settings. The audio-advert methods below all
    // use these two values.
    APP_KEY = eng::ServicesConfig::AccountString("/audioAds/appKey");
    ICON_PLACEMENT_ID = eng::ServicesConfig::AccountString("/audioAds/iconPlacementId");
}

void TolvoBridge::OnStart() {
    // Keeps a duplicate that still reaches this call from starting the consent flow a second time.
    if (instance.Get() != this) return;
    eng::Application::SetTargetFrameRate(60);
    if (gdpr) gdpr->CallGDPR();
    eng::Log::Info("Setting check ads", SettingCheckSpam());
}

void TolvoBridge::OnDestroy() {
    // A destroyed duplicate must not clear the handle of the bridge that stays.
    if (instance.Get() == this) instance.Reset();
}

void TolvoBridge::OnApplicationPause(bool paused) {
    // Only the shared instance passes the pause on, so the audio service is not told twice.
    if (instance.Get() == this) PauseOdeeo(paused);
}

float TolvoBridge::GameTime() const { return float(world().time().time); }

// ---- interstitials ----
bool TolvoBridge::InterGate(const eng::Ref<AdsManager>& ads) {
    // With the last advert at 100 s and a cooldown of 45 s, the gate opens at exactly 145 s. As
    // lastTimeShowAd starts at 0, it also stays shut for the first 45 s of game time. The null
    // test must stand before isReadyInter.
    return CanShowAd() == 1 && CanShowAdFistGame() == 1 && GameTime() - lastTimeShowAd >= TimeShowAds() && ads &&
           ads->isReadyInter();
}
bool TolvoBridge::canShowInterAdmobHigh() { return InterGate(adsHigh); }
bool TolvoBridge::canShowInterAdmobMedium() { return InterGate(adsMedium); }
bool TolvoBridge::canShowInterAdmobLow() { return InterGate(adsLow); }

bool TolvoBridge::ShowInterstitial(AdAction onClose, eng::Ref<AdsManager> ads) {
    // Repeats the switches and the cooldown, because callers may come here without asking
    // canShowInterAdmob first. On this return onClose is dropped without being run.
    if (CanShowAd() != 1 || CanShowAdFistGame() != 1 || GameTime() - lastTimeShowAd < TimeShowAds()) return false;
    if (!ads || !ads->ShowInterstial(std::move(onClose))) return false;
    // Reached only when the network accepted the advert, so a refused one does not start the
    // cooldown.
    lastTimeShowAd = GameTime();
    return true;
}
bool TolvoBridge::ShowIntertitialHigh(AdAction onClose) { return ShowInterstitial(std::move(onClose), adsHigh); }
bool TolvoBridge::ShowIntertitialMedium(AdAction onClose) { return ShowInterstitial(std::move(onClose), adsMedium); }
bool TolvoBridge::ShowIntertitialLow(AdAction onClose) { return ShowInterstitial(std::move(onClose), adsLow); }

// Tries the high network, then the mediation, then medium, then low, and each branch returns so
// that at most one advert is asked for per call. If none qualifies it only requests loads, and
// this also happens when the cooldown alone held the networks back.
void TolvoBridge::ShowInterGame() {
    ApplovinBridge* mediation = ApplovinBridge::instance.Get();
    if (canShowInterAdmobHigh()) {
        ShowInterstitial({}, adsHigh);
        return;
    }
    // The mediation decides by its own check, and this branch leaves lastTimeShowAd unchanged
    // here.
    if (mediation && mediation->CheckShowAds()) {
        mediation->ShowInterAdsApplovin({});
        return;
    }
    if (canShowInterAdmobMedium()) {
        ShowInterstitial({}, adsMedium);
        return;
    }
    if (canShowInterAdmobLow()) {
        ShowInterstitial({}, adsLow);
        return;
    }
    LoadInterAd();
    if (mediation) mediation->LoadInterAd();
}

void TolvoBridge::LoadInterAd() {
    // Reads the three handles once; an unset or dead one gives null and is skipped.
    for (auto* ads : {adsHigh.Get(), adsMedium.Get(), adsLow.Get()})
        if (ads) ads->LoadInterstitial();
}

void TolvoBridge::LoadRewardAd() {
    for (auto* ads : {adsHigh.Get(), adsMedium.Get(), adsLow.Get()})
        if (ads) ads->LoadRewarded();
}

// ---- rewarded ----
bool TolvoBridge::canShowRewardAdmobHigh() { return adsHigh && adsHigh->isReadyReward(); }
// Rewarded adverts look only at readiness: neither the advert switches nor the cooldown apply to
// them.
bool TolvoBridge::canShowRewardAdmobMedium() { return adsMedium && adsMedium->isReadyReward(); }
bool TolvoBridge::canShowRewardAdmobLow() { return adsLow && adsLow->isReadyReward(); }

// True means the network took the request. With no network the && stops first, and neither
// callback is moved or run.
bool TolvoBridge::ShowRewarded(AdAction onCompleted, AdAction onFailed, eng::Ref<AdsManager> ads) {
    return ads && ads->ShowRewarded(std::move(onCompleted), std::move(onFailed));
}
bool TolvoBridge::ShowRewardedHigh(AdAction c, AdAction f) { return ShowRewarded(std::move(c), std::move(f), adsHigh); }
bool TolvoBridge::ShowRewardedMedium(AdAction c, AdAction f) { return ShowRewarded(std::move(c), std::move(f), adsMedium); }
bool TolvoBridge::ShowRewardedLow(AdAction c, AdAction f) { return ShowRewarded(std::move(c), std::move(f), adsLow); }

// Follows the same order as ShowInterGame: high, mediation, medium, low. The callbacks are moved
// inside the branch taken, and that branch returns, so no later step can receive an emptied one.
void TolvoBridge::ShowRewardedWaterfall(AdAction onCompleted, AdAction onFailed) {
    ApplovinBridge* mediation = ApplovinBridge::instance.Get();
    if (canShowRewardAdmobHigh()) {
        ShowRewardedHigh(std::move(onCompleted), std::move(onFailed));
        return;
    }
    if (mediation && mediation->availableReward()) {
        mediation->ShowRewarAdsApplovin(std::move(onCompleted), std::move(onFailed));
        return;
    }
    if (canShowRewardAdmobMedium()) {
        ShowRewardedMedium(std::move(onCompleted), std::move(onFailed));
        return;
    }
    if (canShowRewardAdmobLow()) {
        ShowRewardedLow(std::move(onCompleted), std::move(onFailed));
        return;
    }
    // Nothing is shown on this path; the loads are meant for a later call.
    LoadRewardAd();
    if (mediation) mediation->LoadRewardAd();
}

// ---- analytics, remote values, links ----
void TolvoBridge::LogEvent(const std::string& eventName) {
    // Without an analytics component the event goes straight to the engine's service, so it is not
    // lost.
    if (analytics) analytics->LogGameEvent(eventName);
    else world().GetModule<eng::AnalyticsService>().LogEvent(eventName);
}

std::string TolvoBridge::GetConfig(const std::string& cfgName) {
    // An empty string also stands for a missing analytics component, so callers should treat it as
    // no value.
    return analytics ? analytics->GetConfigData(cfgName) : std::string();
}

void TolvoBridge::RateGame() { eng::Application::OpenURL(url); }

void TolvoBridge::LogAdsSpam() {
    float setting = SettingCheckSpam();
    // Comparing floats exactly works here, since 0 and 1 are stored without rounding. Any other
    // setting logs nothing.
    if (setting == 0.f) LogEvent("inter_completed_no_spam_ads");
    else if (setting == 1.f) LogEvent("inter_completed_yes_spam_ads");
}

// ---- cross promotion ----
void TolvoBridge::SetCrosspromotionPosition(int positionID) {
    // The range has to be checked before the cast below, which accepts any integer. 2 becomes
    // TopRight, while 4 logs a warning and leaves the corner as it was.
    if (positionID < 0 || positionID > 3) {
        eng::Log::Warning("Cross promotion: no corner ", positionID);
        return;
    }
    if (promo) promo->position = CrossPromotionPosition(positionID);
}
void TolvoBridge::ShowPromotion() {
    // This only gives permission: the button appears once its picture has arrived as well.
    if (promo) promo->canShow = true;
}
void TolvoBridge::HidePromotion() {
    if (promo) promo->canShow = false;
}

// ---- audio adverts ----
void TolvoBridge::InitOdee() {
    auto& service = world().GetModule<eng::AudioAdService>();
    auto self = Self<TolvoBridge>();
    // Drops the listeners of an earlier call, or one outcome would be handled twice.
    audioInitSubscriptions.Clear();
    audioInitSubscriptions += service.onInitializationSuccess.Subscribe([self] {
        if (TolvoBridge* b = self.Get()) b->OnOdeeInitialized();
    });
    audioInitSubscriptions += service.onInitializationFailed.Subscribe([](const std::string& error) {
        eng::Log::Error("Initialization Error: ", error);
    });
    service.SetLogLevel(eng::AudioAdLogLevel::Debug);
    // Comes after the subscriptions, so that an outcome reported during this very call is still
    // heard.
    service.Initialize(APP_KEY);
}

void TolvoBridge::OnOdeeInitialized() {
    // The outcome is known, so both listeners go; a repeated success event would otherwise create
    // the icon again.
    audioInitSubscriptions.Clear();
    auto& service = world().GetModule<eng::AudioAdService>();
    eng::AudioAdPlacementEvents* events = service.CreateIconAd(ICON_PLACEMENT_ID);
    if (!events) return;   // already logged: no placement id in the account settings
    PlaceAudioIcon();
    auto self = Self<TolvoBridge>();
    // Removes listeners left from an earlier icon, so that events are not logged twice.
    audioAdSubscriptions.Clear();
    audioAdSubscriptions += events->onAvailabilityChanged.Subscribe([](bool isAvailable) {
        eng::Log::Info("AdOnAvailabilityChanged callback isAvailable: ", isAvailable ? "true" : "false");
    });
    audioAdSubscriptions += events->onShow.Subscribe([] { eng::Log::Info("AdOnShow callback"); });
    audioAdSubscriptions += events->onClick.Subscribe([] { eng::Log::Info("AdOnClick callback"); });
    audioAdSubscriptions += events->onMute.Subscribe([](bool) { eng::Log::Info("AdOnMute callback"); });
    audioAdSubscriptions += events->onReward.Subscribe([](float amount) {
        eng::Log::Info("AdOnReward callback with amount: ", amount);
    });
    audioAdSubscriptions += events->onRewardedPopupAppear.Subscribe([] { eng::Log::Info("AdOnRewardedPopupAppear callback"); });
    // Clears the flag that ShowAdOdeeo sets. The handle covers a bridge that is gone by the time
    // the advert closes.
    audioAdSubscriptions += events->onClose.Subscribe([self](eng::AudioAdCloseReason) {
        if (TolvoBridge* b = self.Get()) b->isShowAudioAd = false;
    });
    eng::Log::Info("Initialization Creat Ad");
}

// Runs once when the icon is created and again before each show, so the icon always appears with
// these values.
void TolvoBridge::PlaceAudioIcon() {
    auto& service = world().GetModule<eng::AudioAdService>();
    service.SetIconPosition(ICON_PLACEMENT_ID, eng::AudioIconPosition::TopRight, 160, 0);
    service.SetIconSize(ICON_PLACEMENT_ID, 50);
}

void TolvoBridge::ShowAdOdeeo() {
    auto& service = world().GetModule<eng::AudioAdService>();
    // Both advert switches apply here, but not the interstitial cooldown.
    if (CanShowAd() != 1 || CanShowAdFistGame() != 1 || !service.IsAdAvailable(ICON_PLACEMENT_ID)) return;
    // Set before ShowAd, so that a close event raised during that call is not overwritten with
    // true.
    isShowAudioAd = true;
    PlaceAudioIcon();
    service.ShowAd(ICON_PLACEMENT_ID);
}

// Leaves isShowAudioAd alone; only the close event resets it in this class.
void TolvoBridge::CloseAdOdeeo() { world().GetModule<eng::AudioAdService>().RemoveAd(ICON_PLACEMENT_ID); }

void TolvoBridge::PauseOdeeo(bool pause) { world().GetModule<eng::AudioAdService>().OnApplicationPause(pause); }

// Must list the same names as the TolvoBridge entry in RegisterServicesGameTypes, which describes
// the type separately.
void TolvoBridge::Register(eng::TypeRegistry& registry) {
    registry.Add<TolvoBridge>("TolvoBridge")
        .Field("url", &TolvoBridge::url)
        .Field("lastTimeShowAd", &TolvoBridge::lastTimeShowAd)
        .Field("isHaveGDPR", &TolvoBridge::isHaveGDPR)
        .Field("adsHigh", &TolvoBridge::adsHigh)
        .Field("adsMedium", &TolvoBridge::adsMedium)
        .Field("adsLow", &TolvoBridge::adsLow)
        .Field("analytics", &TolvoBridge::analytics)
        .Field("promo", &TolvoBridge::promo)
        .Field("gdpr", &TolvoBridge::gdpr)
        .Field("isShowAudioAd", &TolvoBridge::isShowAudioAd)
        .Method("ShowInterGame", &TolvoBridge::ShowInterGame)
        .Method("LoadInterAd", &TolvoBridge::LoadInterAd)
        .Method("LoadRewardAd", &TolvoBridge::LoadRewardAd)
        .Method("RateGame", &TolvoBridge::RateGame)
        .Method("ShareGame", &TolvoBridge::ShareGame)
        .Method("ShowAppOpen", &TolvoBridge::ShowAppOpen)
        .Method("ShowPromotion", &TolvoBridge::ShowPromotion)
        .Method("HidePromotion", &TolvoBridge::HidePromotion)
        .Method("SetCrosspromotionPosition", &TolvoBridge::SetCrosspromotionPosition)
        .Method("LogEvent", &TolvoBridge::LogEvent)
        .Method("InitOdee", &TolvoBridge::InitOdee)
        .Method("ShowAdOdeeo", &TolvoBridge::ShowAdOdeeo)
        .Method("CloseAdOdeeo", &TolvoBridge::CloseAdOdeeo)
        .Method("PauseOdeeo", &TolvoBridge::PauseOdeeo);
}

} // namespace game
