#pragma once
#include "engine/core/Component.h"
#include "game/services/AdAction.h"

namespace eng {
class TypeRegistry;
}

namespace game {

class AdsApplovinManager;

// The facade of the mediation service: its own switch and interstitial cooldown on top of the manager.
class ApplovinBridge final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<ApplovinBridge> instance;

    // scene data
    eng::Ref<AdsApplovinManager> adsApplovin;
    float lastTimeShowAd = 0.f;   // game time of the last mediation interstitial, s

    // stored settings
    [[nodiscard]] static int CanShowAd();
    static void SetCanShowAd(int value);
    [[nodiscard]] static float TimeShowAds();
    static void SetTimeShowAds(float seconds);

    bool CheckShowAds();
    bool ShowInterAdsApplovin(AdAction onClose);
    void LoadInterAd();
    bool availableReward();
    bool ShowRewarAdsApplovin(AdAction onCompleted, AdAction onFailed);
    void LoadRewardAd();

private:
    void OnCreate() override;
    void OnDestroy() override;
    bool Gates() const;
};

} // namespace game
