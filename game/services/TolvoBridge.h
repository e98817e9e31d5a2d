#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/services/AdAction.h"

namespace eng {
class TypeRegistry;
}

namespace game {

class AdsManager;
class AnalyticsManager;
class PromotionManager;
class GDPRScript;

// The one entry point of game code into the publisher services: interstitial placement behind the
// master switch, the first-launch grace and the cooldown; rewarded adverts with their fallback order;
// analytics events and remote values; the store link. Lives in the first scene and survives every load.
class TolvoBridge final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<TolvoBridge> instance;

    // scene data
    std::string url;                  // store link; read from the account settings
    float lastTimeShowAd = 0.f;       // game time of the last network interstitial, s
    bool isHaveGDPR = false;
    eng::Ref<AdsManager> adsHigh, adsMedium, adsLow;
    eng::Ref<AnalyticsManager> analytics;
    eng::Ref<PromotionManager> promo;
    eng::Ref<GDPRScript> gdpr;
    bool isShowAudioAd = false;
    std::string APP_KEY, ICON_PLACEMENT_ID;   // audio-advert account values, from the account settings

    // stored settings (preference store)
    [[nodiscard]] static int CheckFirstOpenGame();
    static void SetCheckFirstOpenGame(int value);
    [[nodiscard]] static int CanShowAd();
    static void SetCanShowAd(int value);
    [[nodiscard]] static int CanShowAdFistGame();
    static void SetCanShowAdFistGame(int value);
    [[nodiscard]] static float TimeShowAds();
    static void SetTimeShowAds(float seconds);
    [[nodiscard]] static float TimeStartGame();
    static void SetTimeStartGame(float seconds);
    [[nodiscard]] static float SettingCheckSpam();
    static void SetSettingCheckSpam(float value);
    [[nodiscard]] static float CountShowAdsPopUp();
    static void SetCountShowAdsPopUp(float value);

    // interstitials
    void ShowInterGame();
    bool canShowInterAdmobHigh();
    bool canShowInterAdmobMedium();
    bool canShowInterAdmobLow();
    bool ShowInterstitial(AdAction onClose, eng::Ref<AdsManager> ads);
    bool ShowIntertitialHigh(AdAction onClose);
    bool ShowIntertitialMedium(AdAction onClose);
    bool ShowIntertitialLow(AdAction onClose);
    void LoadInterAd();
    void LoadRewardAd();

    // rewarded adverts
    bool canShowRewardAdmobHigh();
    bool canShowRewardAdmobMedium();
    bool canShowRewardAdmobLow();
    bool ShowRewardedHigh(AdAction onCompleted, AdAction onFailed);
    bool ShowRewardedMedium(AdAction onCompleted, AdAction onFailed);
    bool ShowRewardedLow(AdAction onCompleted, AdAction onFailed);
    bool ShowRewarded(AdAction onCompleted, AdAction onFailed, eng::Ref<AdsManager> ads);
    void ShowRewardedWaterfall(AdAction onCompleted, AdAction onFailed);

    // analytics, remote values, links
    void LogEvent(const std::string& eventName);
    std::string GetConfig(const std::string& cfgName);
    void RateGame();
    void ShareGame() {}
    void ShowAppOpen() {}
    void LogAdsSpam();

    // cross promotion
    [[nodiscard]] eng::Ref<PromotionManager> Crosspromotion() const { return promo; }
    void SetCrosspromotionPosition(int positionID);
    void ShowPromotion();
    void HidePromotion();

    // audio adverts: nothing in the game starts them
    void InitOdee();
    void ShowAdOdeeo();
    void CloseAdOdeeo();
    void PauseOdeeo(bool pause);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnOdeeInitialized();
    void PlaceAudioIcon();
    bool InterGate(const eng::Ref<AdsManager>& ads);
    [[nodiscard]] float GameTime() const;

    eng::SubscriptionSet audioInitSubscriptions, audioAdSubscriptions;
};

} // namespace game
