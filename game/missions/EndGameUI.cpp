/*
 * Watches the health of the player, or of the bus when there is no player, and runs the loss when
 * it reaches zero. Lose can also be called from outside, as the level controllers do, and
 * IsGameEnded makes the first call the only one that counts. It stops input, opens the panel, pays
 * the consolation coins, counts the death and removes the player. After that the panel's buttons
 * reload the level or go to the menu, and leaving lets just one of them succeed.
 */
#include "game/missions/EndGameUI.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/LinkedSave.h"
#include "game/missions/ChangeSceneManager.h"
#include "game/missions/EndPanel.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/player/BusMovement.h"
#include "game/player/PlayerController.h"
#include "game/services/TolvoBridge.h"

void EndGameUI::Register(eng::TypeRegistry& registry) {
    using E = EndGameUI;
    registry.Add<E>("EndGameUI")
        .Field("PlayerController", &E::PlayerController)
        .Field("PlayerControllerBus", &E::PlayerControllerBus)
        .Field("EndGamePanel", &E::EndGamePanel)
        .Field("ReplayButton", &E::ReplayButton)
        .Field("HomeButton", &E::HomeButton)
        .Field("WatchAdButton", &E::WatchAdButton)
        .Field("RewardText", &E::RewardText)
        .Field("RewardTokenNumber", &E::RewardTokenNumber)
        .Field("IsGameEnded", &E::IsGameEnded)
        .Field("Heading", &E::Heading)
        .Field("Reward", &E::Reward)
        .Field("MissionTextArray", &E::MissionTextArray)
        .Field("MissionCheckMarkArray", &E::MissionCheckMarkArray)
        .Field("ProgressNoticeText", &E::ProgressNoticeText)
        .Method("Lose", &E::Lose)
        .Method("SetEndGame", &E::SetEndGame)
        .Method("ReplayLevel", &E::ReplayLevel)
        .Method("Home", &E::Home)
        .Method("ShowCoinText", &E::ShowCoinText);
}

void EndGameUI::OnCreate() {
    // The callback captures this, so OnDestroy has to drop the subscription before the object
    // goes.
    shopClosed = CoinController::OnHideShopPanel.Subscribe([this] { ShowCoinText(); });
}

void EndGameUI::OnStart() {
    MissionFlow::OnClick(ReplayButton.Get(), *this, &EndGameUI::ReplayLevel);
    MissionFlow::OnClick(HomeButton.Get(), *this, &EndGameUI::Home);
    // The amount is prepared at the start and kept in the field, from which Lose later pays it.
    RewardTokenNumber = EndPanel::PrepareReward(*this, RewardText, WatchAdButton.Get(), &EndGameUI::RewardTokenNumber);
}

void EndGameUI::OnDestroy() {
    shopClosed.Reset();
    for (eng::Button* b : {ReplayButton.Get(), HomeButton.Get(), WatchAdButton.Get()})
        if (b) b->onClick.RemoveAllListeners();
}

void EndGameUI::OnUpdate() {
    if (IsGameEnded) return;
    const eng::GameObject* panel = EndGamePanel.Get();
    const bool panelShown = panel && panel->ActiveSelf();
    // The bus is looked at only when the player reference is empty, so a living player hides a
    // wrecked bus.
    if (::PlayerController* player = PlayerController.Get()) {
        // Health of exactly 0 counts as dead. A panel that is already showing also blocks the
        // loss, even while IsGameEnded is false.
        if (player->Health > 0.f || panelShown) return;
        if (OnPlayerDeath.HasListeners()) OnPlayerDeath.Raise();
        // The sound has to be started before Lose, which destroys the player's object.
        player->PlayDieSFX();
        Lose();
    } else if (BusMovement* bus = PlayerControllerBus.Get()) {
        if (bus->health > 0.f || panelShown) return;
        if (OnPlayerDeath.HasListeners()) OnPlayerDeath.Raise();
        bus->PlayDieSFX();
        Lose();
    }
}

void EndGameUI::Lose() {
    // A single death can get here twice, for instance from a kill zone and then from the health
    // check. Without this guard the coins and the death would be counted again.
    if (IsGameEnded) return;
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->HideNotice(0.5f);
    MissionFlow::StopPlayerInput(world());

    if (CoinController* wallet = CoinController::Instance.Get()) wallet->ShowCoinText();
    MissionFlow::ScalePanelIn(EndGamePanel);
    EndPanel::PlayEntrance({Heading, &MissionTextArray, &MissionCheckMarkArray, Reward, WatchAdButton.Get(),
                            {HomeButton.Get(), ReplayButton.Get()}});
    IsGameEnded = true;
    LinkedSave::Run([this] {   // the consolation coins and the counted death reach disk together
        if (RewardTokenNumber != 0)
            if (CoinController* wallet = CoinController::Instance.Get()) wallet->AddCoin(RewardTokenNumber);
        if (AchievementManager* store = AchievementManager::Instance.Get()) store->AddProgress(AchievementType::DeathTime, 1);
    });
    // The objects go last, once the coins and the death are recorded. IsGameEnded is already set,
    // so OnUpdate no longer looks at them.
    if (::PlayerController* player = PlayerController.Get()) world().Destroy(player->Object());
    if (BusMovement* bus = PlayerControllerBus.Get()) world().Destroy(bus->Object());
    MissionFlow::RequestInterstitial();
}

void EndGameUI::ReplayLevel() {
    ChangeSceneManager* changer = ChangeSceneManager::Instance.Get();
    // leaving is set only after the reload was accepted, so a refused load keeps both buttons
    // usable. Once set, a second tap neither loads again nor logs a second event.
    if (leaving || !changer || !changer->ReloadScene()) return;
    leaving = true;
    // Level 0 is logged as "Play_level_tutorial" and level 7 as "Play_level_7". With no
    // GameController the level reads as 0 and so also counts as the tutorial.
    const int level = GameController::Instance ? GameController::Instance->GetCurrentLevelIndex() : 0;
    if (game::TolvoBridge* services = game::TolvoBridge::instance.Get())
        services->LogEvent("Play_level_" + (level == 0 ? std::string("tutorial") : std::to_string(level)));
}

void EndGameUI::Home() {
    if (!leaving && world().LoadScene("Menu")) leaving = true;
}

void EndGameUI::ShowCoinText() {
    // The shop's closing event arrives even while this object is inactive; the coin text is then
    // left alone, and Lose refreshes it when the panel opens.
    if (!gameObject().ActiveInHierarchy()) return;
    if (CoinController* wallet = CoinController::Instance.Get()) wallet->ShowCoinText();
}
