/*
 * Keeps the coin balance, its counter on screen and the shop panel. Each accepted change goes
 * through the same path: update currentCoin, write it to the preferences, redraw the text. The
 * counter is either pinned by ShowCoinText until HideCoinText, or shown for a while by a routine
 * that AddCoin starts; isShowingCoin and isShowingCoinRoutine tell the two apart.
 */
#include "game/core/CoinController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SafeNumber.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Button.h"
#include "game/core/CoinTextTween.h"
#include "game/core/TweenController.h"
#include "game/menus/ShopPanelUI.h"

eng::Ref<CoinController> CoinController::Instance;
eng::Event<> CoinController::OnHideShopPanel;

namespace {
// Without a TweenController neither helper does anything, so the object stays as it is.
void ScaleToggle(eng::ObjectRef obj, bool show) {
    if (TweenController* t = TweenController::Instance.Get()) t->ScaleToggle(obj, show, 0.3f, 0.f);
}
void FadeToggle(eng::ObjectRef obj, bool show) {
    if (TweenController* t = TweenController::Instance.Get()) t->FadeToggle(obj, show, 0.2f);
}
} // namespace

void CoinController::OnCreate() {
    if (!Instance) {
        Instance = Self<CoinController>();
        world().DontDestroyOnLoad(Object());
        LoadCoin();
        UpdateCoinText();
    } else {
        world().Destroy(Object());
    }
    if (eng::Button* b = MoreCoinButton.Get()) {
        // The listener tests a Ref, so a click after the controller is gone is ignored.
        eng::Ref<CoinController> self = Self<CoinController>();
        b->onClick.AddListener([self] {
            if (self) self->ShowShopPanel();
        });
    }
}

void CoinController::AddCoin(int amount) {
    if (amount < 0) {
        eng::Log::Warning("AddCoin refused a negative amount (", amount, "); the balance stays ", currentCoin);
        return;
    }
    currentCoin = eng::safe::Add(currentCoin, amount);   // a balance at the limit stays there
    SaveCoin();
    UpdateCoinText();
    // A pinned counter needs no countdown.
    if (isShowingCoin) return;
    // Setting the timer also prolongs a countdown already running, so a second routine is started
    // only when none is active.
    timer = hideDelay;
    if (!isShowingCoinRoutine) StartRoutine(ShowCoinRoutine());
}

// Shows the counter until the timer runs out. With a hideDelay of 2, coins added after 1.5 seconds
// set the timer back to 2, and the counter hides at about 3.5.
eng::Routine CoinController::ShowCoinRoutine() {
    isShowingCoinRoutine = true;
    ScaleToggle(CoinSection, true);
    for (;;) {
        if (timer > 0.f) {
            timer -= world().time().deltaTime;   // scaled: the counter stays up while time stands still
            co_await eng::NextFrame{};
        } else {
            ScaleToggle(CoinSection, false);
            // Must be cleared before the routine ends, or the next AddCoin would take it as still
            // running and show nothing.
            isShowingCoinRoutine = false;
            co_return;
        }
    }
}

// On false the balance is untouched. A price equal to the balance is accepted and leaves 0, and a
// price of 0 succeeds.
bool CoinController::SpendCoin(int amount) {
    if (amount < 0) {
        eng::Log::Warning("SpendCoin refused a negative price (", amount, "); the balance stays ", currentCoin);
        return false;
    }
    if (currentCoin < amount) return false;
    currentCoin -= amount;
    SaveCoin();
    UpdateCoinText();
    return true;
}

// Unlike AddCoin and SpendCoin, a negative value is not refused but becomes 0.
void CoinController::SetCoin(int value) {
    currentCoin = std::max(value, 0);
    SaveCoin();
    UpdateCoinText();
}

void CoinController::LoadCoin() {
    // A player with no stored balance starts with 100 coins.
    currentCoin = eng::Preferences::Shared().GetInt(CoinKey, 100);
    if (currentCoin < 0) {
        // No change the game makes goes below 0; a stored negative balance is damage, not debt.
        eng::Log::Warning("Wallet: stored balance ", currentCoin, " is below 0; it reads as 0");
        // Only the balance in memory is repaired here; the stored one is replaced at the next
        // SaveCoin.
        currentCoin = 0;
    }
}

void CoinController::SaveCoin() {
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt(CoinKey, currentCoin);
    prefs.Save();
}

void CoinController::UpdateCoinText() {
    if (CoinTextTween* t = CoinText.Get()) t->UpdateCoin(currentCoin);
}

// Pins the counter. Stopping the routines ends a running countdown before it can hide the counter,
// and since a stopped routine never clears isShowingCoinRoutine, that is done here; otherwise
// AddCoin would start no countdown after the counter is unpinned.
void CoinController::ShowCoinText() {
    StopAllRoutines();
    ScaleToggle(CoinSection, true);
    isShowingCoin = true;
    isShowingCoinRoutine = false;
}

void CoinController::HideCoinText() {
    ScaleToggle(CoinSection, false);
    isShowingCoin = false;
}

// Opens the shop, or switches to the token shop when it is already open.
void CoinController::ShowShopPanel() {
    eng::GameObject* panel = ShopPanel.Get();
    if (!panel) return;
    // A shop that is fading out counts as closed: "+" right after Close opens it again.
    const TweenController* tweens = TweenController::Instance.Get();
    // The panel can still be active while it fades out, so ActiveSelf alone would mistake it for
    // open.
    const bool closing = tweens && tweens->IsFadingOut(ShopPanel);
    if (panel->ActiveSelf() && !closing) {
        if (eng::GameObject* ui = ShopPanelUI.Get()) {
            if (auto shop = ui->GetComponent<::ShopPanelUI>()) shop->SelectTokenShop();
            else eng::Log::Warning("CoinController: ", ui->Path(), " has no ShopPanelUI to select the token shop");
        }
        return;
    }
    panel->SetActive(true);
    FadeToggle(ShopPanel, true);
}

// Listeners are told right after the fade is requested; they must not assume that the panel is
// already inactive.
void CoinController::HideShopPanel() {
    FadeToggle(ShopPanel, false);
    if (OnHideShopPanel.HasListeners()) OnHideShopPanel.Raise();
}

void CoinController::Register(eng::TypeRegistry& registry) {
    registry.Add<CoinController>("CoinController")
        .Field("currentCoin", &CoinController::currentCoin)
        .Field("CoinText", &CoinController::CoinText)
        .Field("CoinSection", &CoinController::CoinSection)
        .Field("ShopPanel", &CoinController::ShopPanel)
        .Field("MoreCoinButton", &CoinController::MoreCoinButton)
        .Field("ShopPanelUI", &CoinController::ShopPanelUI)
        .Field("isShowingCoin", &CoinController::isShowingCoin)
        .Field("hideDelay", &CoinController::hideDelay)
        .Field("timer", &CoinController::timer)
        .Field("isShowingCoinRoutine", &CoinController::isShowingCoinRoutine)
        .Method("AddCoin", &CoinController::AddCoin)
        .Method("SetCoin", &CoinController::SetCoin)
        .Method("ShowCoinText", &CoinController::ShowCoinText)
        .Method("HideCoinText", &CoinController::HideCoinText)
        .Method("ShowShopPanel", &CoinController::ShowShopPanel)
        .Method("HideShopPanel", &CoinController::HideShopPanel);
}
