#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class CoinTextTween;
namespace eng {
class TypeRegistry;
class Button;
}

// The persistent coin wallet: the balance under "PLAYER_COIN", flushed on every change, the on-screen
// counter that pops up when coins arrive, and the shop panel.
class CoinController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<CoinController> Instance;
    static eng::Event<> OnHideShopPanel;
    static constexpr const char* CoinKey = "PLAYER_COIN";

    int currentCoin = 0;

    // scene data
    eng::Ref<CoinTextTween> CoinText;
    eng::ObjectRef CoinSection;
    eng::ObjectRef ShopPanel;
    eng::Ref<eng::Button> MoreCoinButton;
    eng::ObjectRef ShopPanelUI;   // the object carrying the shop's controller

    // popup state
    bool isShowingCoin = false;   // pinned open by a caller
    float hideDelay = 0.5f;       // s after the last arrival
    float timer = 0.f;            // s left before the popup hides (scaled time)
    bool isShowingCoinRoutine = false;

    // balance. Every change flushes the whole preference store, so a caller whose keys must not be
    // lost with a paid reward (a level's "Done Level", a daily claim) writes them before paying.
    void AddCoin(int amount);
    bool SpendCoin(int amount);
    void SetCoin(int value);
    [[nodiscard]] int GetCoin() const { return currentCoin; }
    void LoadCoin();
    void SaveCoin();
    void UpdateCoinText();

    // counter and shop
    void ShowCoinText();
    void HideCoinText();
    void ShowShopPanel();
    void HideShopPanel();

private:
    void OnCreate() override;
    eng::Routine ShowCoinRoutine();
};
