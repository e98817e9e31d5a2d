/*
 * Counts felled trees and ends the level when enough are down. UpdateCutTreeNumber does the
 * counting, refreshes the banner and, on first reaching the target, hands over to ReachTarget and
 * EndRoutine if the player can still win. The panel, the check mark and the interstitial request
 * follow after the delay.
 */
#include "game/missions/Level17Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level17Controller::Register(eng::TypeRegistry& registry) {
    using L = Level17Controller;
    registry.Add<L>("Level17Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("TargetNumber", &L::TargetNumber)
        .Field("cutTreeNumber", &L::cutTreeNumber)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("endGame", &L::endGame)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("UpdateCutTreeNumber", &L::UpdateCutTreeNumber);
}

void Level17Controller::OnCreate() {
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // Has to run before EndRoutine reads CoinReward; a replay then pays kReplayReward in place of
    // the scene's amount.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level17Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level17Controller::Banner() const { return MissionFlow::Banner(kObjective, cutTreeNumber, TargetNumber); }

void Level17Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Banner());
}

void Level17Controller::UpdateCutTreeNumber() {
    ++cutTreeNumber;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(Banner());
    // The count and the banner are already updated here, so trees cut after the end still show.
    // With a target of 8, tree 9 makes the count 9 of 8 and leaves through endGame.
    if (cutTreeNumber < TargetNumber || endGame) return;

    // Set ahead of the CanWin check, so the target is judged once: if the player has lost by then,
    // further trees can't start the win.
    endGame = true;
    if (!MissionFlow::CanWin(EndGameUI.Get())) return;   // the last tree fell after the player did
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level17Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::RequestInterstitial();
}
