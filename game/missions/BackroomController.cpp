/*
 * Starts level 20 through MissionFlow and carries out its single ending. Win and Lose share
 * hasEndGame, so the first to get through shuts out the other. A win updates the banner, calls
 * ReachTarget, and leaves the win panel to a delayed routine; a loss is handed on to EndGameUI.
 */
#include "game/missions/BackroomController.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void BackroomController::Register(eng::TypeRegistry& registry) {
    using L = BackroomController;
    registry.Add<L>("BackroomController")
        .Field("CoinReward", &L::CoinReward)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("hasEndGame", &L::hasEndGame)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("Win", &L::Win)
        .Method("Lose", &L::Lose);
}

void BackroomController::OnCreate() {
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // The reward is settled at creation, so a first win later in this run still pays the amount
    // set in the scene.
    if (MissionFlow::IsDone(kLevel)) {
        CoinReward = MissionFlow::kReplayReward;
        eng::Log::Info(CoinReward);
    }
}

void BackroomController::OnDestroy() { subscriptions.Clear(); }

void BackroomController::ShowNotice() {
    // The leading :: names the class, because the member of the same name hides it inside this
    // scope.
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(MissionFlow::Banner(kObjective, 0, 1));
}

void BackroomController::Win() {
    // CanWin is asked before the flag is set. A refused win therefore leaves the level open, and a
    // later call may still win or lose.
    if (hasEndGame || !MissionFlow::CanWin(EndGameUI.Get())) return;
    hasEndGame = true;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(MissionFlow::Banner(kObjective, 1, 1));
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

void BackroomController::Lose() {
    if (hasEndGame) return;
    hasEndGame = true;
    if (::EndGameUI* loseWatch = EndGameUI.Get()) loseWatch->Lose();
}

eng::Routine BackroomController::EndRoutine() {
    // The wait leaves the banner and the end camera time on screen before the panel opens.
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::RequestInterstitial();
}
