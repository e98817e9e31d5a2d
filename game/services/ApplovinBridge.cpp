/*
 * Puts the stored switches and a cooldown in front of the mediation manager. Interstitials must
 * pass Gates before adsApplovin is asked, and a successful show restarts the cooldown. Rewarded
 * adverts skip the gates and need just a manager that can show one. A missing manager makes the
 * queries and shows return false and the loads do nothing.
 */
#include "game/services/ApplovinBridge.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/services/AdsApplovinManager.h"
#include "game/services/TolvoBridge.h"

namespace game {

eng::Ref<ApplovinBridge> ApplovinBridge::instance;

int ApplovinBridge::CanShowAd() { return eng::Preferences::Shared().GetInt("Applovin_CanShowAd", 1); }
void ApplovinBridge::SetCanShowAd(int value) { eng::Preferences::Shared().SetInt("Applovin_CanShowAd", value); }
// 45 seconds applies until a value is stored, for instance by AnalyticsManager::GetData.
float ApplovinBridge::TimeShowAds() { return eng::Preferences::Shared().GetFloat("Applovin_TimeShowAds", 45.f); }
void ApplovinBridge::SetTimeShowAds(float seconds) { eng::Preferences::Shared().SetFloat("Applovin_TimeShowAds", seconds); }

void ApplovinBridge::OnCreate() {
    // A second copy, such as one from a reloaded scene, removes itself so that the first keeps its
    // cooldown.
    if (instance && instance.Get() != this) {
        world().Destroy(Object());
        return;
    }
    instance = Self<ApplovinBridge>();
    world().DontDestroyOnLoad(Object());
}

void ApplovinBridge::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the surviving instance.
    if (instance.Get() == this) instance.Reset();
}

bool ApplovinBridge::Gates() const {
    // Both stored switches and the first-game permission must be 1. With a 45 s interval and a
    // last show at 100 s, the next is allowed from 145 s on.
    return CanShowAd() == 1 && TolvoBridge::CanShowAd() == 1 && TolvoBridge::CanShowAdFistGame() == 1 &&
           float(world().time().time) - lastTimeShowAd >= TimeShowAds();
}

bool ApplovinBridge::CheckShowAds() { return Gates() && adsApplovin && adsApplovin->isAvailableInter(); }

bool ApplovinBridge::ShowInterAdsApplovin(AdAction onClose) {
    if (!Gates() || !adsApplovin || !adsApplovin->ShowInterstitial(std::move(onClose))) return false;
    // Stamped after a successful show, so a refused attempt does not delay the next one.
    lastTimeShowAd = float(world().time().time);
    return true;
}

void ApplovinBridge::LoadInterAd() {
    if (adsApplovin) adsApplovin->LoadInterstitial();
}

bool ApplovinBridge::availableReward() { return adsApplovin && adsApplovin->isAvailableVideo(); }

bool ApplovinBridge::ShowRewarAdsApplovin(AdAction onCompleted, AdAction onFailed) {
    return adsApplovin && adsApplovin->ShowReward(std::move(onCompleted), std::move(onFailed));
}

void ApplovinBridge::LoadRewardAd() {
    if (adsApplovin) adsApplovin->LoadRewardedAd();
}

void ApplovinBridge::Register(eng::TypeRegistry& registry) {
    registry.Add<ApplovinBridge>("ApplovinBridge")
        .Field("adsApplovin", &ApplovinBridge::adsApplovin)
        .Field("lastTimeShowAd", &ApplovinBridge::lastTimeShowAd)
        .Method("LoadInterAd", &ApplovinBridge::LoadInterAd)
        .Method("LoadRewardAd", &ApplovinBridge::LoadRewardAd);
}

} // namespace game
