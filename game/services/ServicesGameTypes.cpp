/*
 * Describes the services components to the global type registry in one function, with each type's
 * field and method names written out here. It does not call the classes' own Register methods, so
 * a field or method added to a class has to be added here as well. The types do not depend on the
 * caller passing a registry, since the function fetches the global one itself.
 */
#include "game/services/ServicesGameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/services/AdsApplovinManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ApplovinBridge.h"
#include "game/services/CheckAOA.h"
#include "game/services/CheckNetwork.h"
#include "game/services/CheckTimeFirstGame.h"
#include "game/services/GDPRScript.h"
#include "game/services/GameLoaderStart.h"
#include "game/services/HiddenBanner.h"
#include "game/services/MainThreadDispatcher.h"
#include "game/services/PelWebRequests.h"
#include "game/services/PromotionManager.h"
#include "game/services/ShowBanner.h"
#include "game/services/TolvoBridge.h"
#include "game/services/VideoCode.h"

namespace game {

void RegisterServicesGameTypes() {
    auto& r = eng::TypeRegistry::Global();
    // These numbers must match the enum's declaration. SetCrosspromotionPosition in TolvoBridge
    // casts a plain integer to the same enum, so 3 has to stay BottomRight there too.
    r.AddEnum<CrossPromotionPosition>({{"TopLeft", 0}, {"BottomLeft", 1}, {"TopRight", 2}, {"BottomRight", 3}});

    // Each string is the name under which the registry knows the member. It is not tied to the C++
    // name by the compiler, so renaming the member leaves the string as it was.
    r.Add<AdsManager>("AdsManager")
        .Field("unitSet", &AdsManager::unitSet)
        .Method("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Method("LoadRewarded", &AdsManager::LoadRewarded);
    // The spelling HidenBanner is the method's real name, and the string follows it.
    r.Add<AdsApplovinManager>("AdsApplovinManager")
        .Method("ShowBanner", &AdsApplovinManager::ShowBanner)
        .Method("HidenBanner", &AdsApplovinManager::HidenBanner);
    // Registered by name alone: no field or method of it can be reached through this entry.
    r.Add<AnalyticsManager>("AnalyticsManager");
    r.Add<GDPRScript>("GDPRScript").Field("test", &GDPRScript::test).Method("CallGDPR", &GDPRScript::CallGDPR);
    // Repeats the list in PromotionManager::Register; the two agree now and should be changed
    // together.
    r.Add<PromotionManager>("PromotionManager")
        .Field("CrossPromotionUrl", &PromotionManager::CrossPromotionUrl)
        .Field("ImageUrl", &PromotionManager::ImageUrl)
        .Field("canShow", &PromotionManager::canShow)
        .Field("size", &PromotionManager::size)
        .Field("position", &PromotionManager::position)
        .Method("OnClickPromotion", &PromotionManager::OnClickPromotion);
    // Repeats the list in TolvoBridge::Register. The methods that take advert callbacks, such as
    // ShowRewardedWaterfall, are not in it and are called from C++. APP_KEY and ICON_PLACEMENT_ID
    // are left out because OnCreate fills them from the account settings. The url field is listed,
    // and a value it already holds wins over the account's. ShareGame and ShowAppOpen have empty
    // bodies, so calling them by name has no effect.
    r.Add<TolvoBridge>("TolvoBridge")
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
    r.Add<ApplovinBridge>("ApplovinBridge")
        .Field("adsApplovin", &ApplovinBridge::adsApplovin)
        .Field("lastTimeShowAd", &ApplovinBridge::lastTimeShowAd)
        .Method("LoadInterAd", &ApplovinBridge::LoadInterAd)
        .Method("LoadRewardAd", &ApplovinBridge::LoadRewardAd);
    r.Add<CheckTimeFirstGame>("CheckTimeFirstGame")
        .Field("timeTest", &CheckTimeFirstGame::timeTest)
        .Field("isFirstTimeGame", &CheckTimeFirstGame::isFirstTimeGame);
    r.Add<GameLoaderStart>("GameLoaderStart")
        .Method("LoadSceneMenu", &GameLoaderStart::LoadSceneMenu)
        .Method("LoadSceneLoading", &GameLoaderStart::LoadSceneLoading)
        .Method("LoadScene", &GameLoaderStart::LoadScene)
        .Method("MenuScene", &GameLoaderStart::MenuScene);
    r.Add<CheckNetwork>("CheckNetwork")
        .Field("internetPanel", &CheckNetwork::internetPanel)
        .Method("InternetCheck", &CheckNetwork::InternetCheck)
        .Method("ActiveInternet", &CheckNetwork::ActiveInternet);
    r.Add<MainThreadDispatcher>("MainThreadDispatcher");
    // The connection state, pageAnswered and asking, is left out; it starts as false in every new
    // component.
    r.Add<ShowBanner>("ShowBanner")
        .Field("panelBlack", &ShowBanner::panelBlack)
        .Field("connectionPage", &ShowBanner::connectionPage)
        .Method("CheckMask", &ShowBanner::CheckMask);
    r.Add<HiddenBanner>("HiddenBanner").Field("bg", &HiddenBanner::bg);
    r.Add<CheckAOA>("CheckAOA");
    // Has no scene fields: its runner object is made in code on first use.
    r.Add<PelWebRequests>("PelWebRequests");
    r.Add<VideoCode>("VideoCode")
        .Field("uiObjects", &VideoCode::uiObjects)
        .Field("images", &VideoCode::images)
        .Field("settingImage", &VideoCode::settingImage);
}

} // namespace game
