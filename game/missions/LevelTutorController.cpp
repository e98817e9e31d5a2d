/*
 * Runs the tutorial as two gated steps, each guarded by its own flag. OnCreate starts level 0 and
 * hides the fart button, DoneEatHamburgerMision brings it back and opens the gate, and
 * DoneMoveToTheDestinationCheck passes that gate once, pays a replay and starts EndRoutine for the
 * win panel. MissionFlow does the work shared with other levels, and scene references that resolve
 * to null are skipped.
 */
#include "game/missions/LevelTutorController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/CoinController.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"

void LevelTutorController::Register(eng::TypeRegistry& registry) {
    using L = LevelTutorController;
    registry.Add<L>("LevelTutorController")
        .Field("FartButton", &L::FartButton)
        .Field("unlockEquipmentPanel", &L::unlockEquipmentPanel)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("unlockedFart", &L::unlockedFart)
        .Field("doneMoveToDestination", &L::doneMoveToDestination)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("DoneEatHamburgerMision", &L::DoneEatHamburgerMision)
        .Method("DoneMoveToTheDestinationCheck", &L::DoneMoveToTheDestinationCheck);
}

void LevelTutorController::OnCreate() {
    // The callback captures this, so OnDestroy has to clear subscriptions, or a later click would
    // reach a destroyed controller.
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    if (eng::GameObject* button = FartButton.Get()) button->SetActive(false);   // the hamburger brings it
}

void LevelTutorController::OnDestroy() { subscriptions.Clear(); }

void LevelTutorController::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(MissionFlow::Banner(kObjective, 0, 1));
}

void LevelTutorController::DoneEatHamburgerMision() {
    if (unlockedFart) return;
    unlockedFart = true;
    if (eng::GameObject* button = FartButton.Get()) button->SetActive(true);
    if (UnlockEquipmentPanel* panel = unlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

void LevelTutorController::DoneMoveToTheDestinationCheck() {
    if (!unlockedFart || doneMoveToDestination || !MissionFlow::CanWin(EndGameUI.Get())) return;
    // The done key is read before this run writes it: OpenWinPanel does that 2.5 s later, so a
    // first win finds no key and gets 0 coins, while a replay gets 500 here.
    if (MissionFlow::IsDone(kLevel)) {
        if (CoinController* wallet = CoinController::Instance.Get()) {
            wallet->ShowCoinText();
            wallet->AddCoin(MissionFlow::kReplayReward);
        }
    }
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(MissionFlow::Banner(kObjective, 1, 1));
    doneMoveToDestination = true;
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    // Sets IsGameEnded, which CanWin reads, and hides the banner, so it has to follow both the
    // check at the top and the final 1/1.
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine LevelTutorController::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, 0);   // paid at the destination, on a replay only
    MissionFlow::RequestInterstitial();
}
