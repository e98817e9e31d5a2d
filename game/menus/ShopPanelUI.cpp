/*
 * Keeps one of three tabs showing and pays coins for a watched advert. OnStart connects the
 * buttons and opens the coin tab; later tab clicks arrive through ShopToggle's OnClicked and pass
 * OnToggleSelected, which filters repeats, before SelectToggle switches faces and bodies. The
 * advert reward goes straight to the coin wallet and achievement store and needs nothing from the
 * popup once requested.
 */
#include "game/menus/ShopPanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/LinkedSave.h"
#include "game/menus/ShopToggle.h"
#include "game/services/TolvoBridge.h"

void ShopPanelUI::OnStart() {
    eng::Ref<ShopPanelUI> self = Self<ShopPanelUI>();
    // Captures nothing: the wallet is looked up at click time, so one that appears after the popup
    // started is still found.
    if (eng::Button* close = CloseButton.Get()) close->onClick.AddListener([] {
        if (CoinController* wallet = CoinController::Instance.Get()) wallet->HideShopPanel();
        else eng::Log::Warning("Shop: no coin wallet to close the shop");
    });
    for (const auto& tab : {tokenToggle, wheelChairToggle, skinToggle}) {
        // The returned subscription is kept in toggleClicks, which OnDestroy empties to end the
        // listening.
        if (ShopToggle* t = tab.Get()) toggleClicks.push_back(t->OnClicked.Subscribe([self](eng::Ref<ShopToggle> clicked) {
            if (ShopPanelUI* shop = self.Get()) shop->OnToggleSelected(clicked);
        }));
    }
    // Called directly and not through the click filter, so all three tabs and bodies are put in a
    // known state whatever the scene had active.
    SelectToggle(tokenToggle);
    if (eng::Button* watch = watchAdButton.Get()) watch->onClick.AddListener([self] {
        if (ShopPanelUI* shop = self.Get()) shop->WatchAdForTokens();
    });
}

void ShopPanelUI::OnDestroy() {
    toggleClicks.clear();
    if (eng::Button* close = CloseButton.Get()) close->onClick.RemoveAllListeners();
    if (eng::Button* watch = watchAdButton.Get()) watch->onClick.RemoveAllListeners();
}

void ShopPanelUI::SelectToggle(eng::Ref<ShopToggle> toggle) {
    // The null test comes first because an empty Ref could equal a tab that was left unset and
    // pass as one of the shop's own.
    if (!toggle || (toggle != tokenToggle && toggle != wheelChairToggle && toggle != skinToggle)) {
        eng::Log::Warning("Shop: asked to show a tab that is not one of its own");
        return;
    }
    // Set before any body is switched, so code woken by SetActive already sees the new tab. For
    // the skin tab, the first loop turns off the coin and wheelchair tabs, then the second turns
    // on the skin one.
    currentToggle = toggle;
    const std::pair<const eng::Ref<ShopToggle>*, const eng::ObjectRef*> tabs[] = {
        {&tokenToggle, &TokenPacksPanel}, {&wheelChairToggle, &WheelChairPanel}, {&skinToggle, &SkinPanel}};
    // Hide the others first, so only the chosen list refreshes when its body wakes.
    for (auto [tab, body] : tabs)
        if (*tab != toggle) {
            if (ShopToggle* t = tab->Get()) t->SetStatus(false);
            if (eng::GameObject* b = body->Get()) b->SetActive(false);
        }
    for (auto [tab, body] : tabs)
        if (*tab == toggle) {
            if (ShopToggle* t = tab->Get()) t->SetStatus(true);
            if (eng::GameObject* b = body->Get()) b->SetActive(true);
        }
}

// A click on the open tab stops here, so its face and body are not set again.
void ShopPanelUI::OnToggleSelected(eng::Ref<ShopToggle> toggle) {
    if (toggle == currentToggle) return;
    SelectToggle(toggle);
}

// Skips the repeat check, so the coin tab is applied again even when it is already current.
void ShopPanelUI::SelectTokenShop() { SelectToggle(tokenToggle); }

void ShopPanelUI::WatchAdForTokens() {
    game::TolvoBridge* services = game::TolvoBridge::instance.Get();
    if (!services) {
        eng::Log::Warning("Shop: no services facade for the coin advert");
        return;
    }
    // Logged at the request, before it is known whether the advert will be watched to the end.
    services->LogEvent("Watch_ad_to_earn_token_reward");
    // Only the persistent wallet and store are touched: a watched advert pays even if the popup is gone.
    services->ShowRewardedWaterfall(game::AdAction(std::function<void()>([] {
                                        // The coins and the advert count reach disk together.
                                        LinkedSave::Run([] {
                                            // Wallet and store are checked separately: if one is
                                            // absent, the other still gets its part, 2500 coins or
                                            // one step of advert progress.
                                            if (CoinController* wallet = CoinController::Instance.Get())
                                                wallet->AddCoin(kTokenAdReward);
                                            if (AchievementManager* store = AchievementManager::Instance.Get())
                                                store->AddProgress(AchievementType::WatchAdTimes, 1);
                                        });
                                    })),
                                    game::AdAction{});
}

void ShopPanelUI::Register(eng::TypeRegistry& registry) {
    registry.Add<ShopPanelUI>("ShopPanelUI")
        .Field("tokenToggle", &ShopPanelUI::tokenToggle)
        .Field("wheelChairToggle", &ShopPanelUI::wheelChairToggle)
        .Field("skinToggle", &ShopPanelUI::skinToggle)
        .Field("TokenPacksPanel", &ShopPanelUI::TokenPacksPanel)
        .Field("WheelChairPanel", &ShopPanelUI::WheelChairPanel)
        .Field("SkinPanel", &ShopPanelUI::SkinPanel)
        .Field("CloseButton", &ShopPanelUI::CloseButton)
        .Field("watchAdButton", &ShopPanelUI::watchAdButton)
        .Method("SelectTokenShop", &ShopPanelUI::SelectTokenShop);
}
