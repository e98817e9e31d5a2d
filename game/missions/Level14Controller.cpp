/*
 * Counts fallen walls and turns the count into a win. DestroyWall raises killedNumber, refreshes
 * the banner and, the first time the target is met, calls Win. Win checks that the player can
 * still win, puts up the closing banner and starts EndRoutine, which waits and then opens the win
 * panel with CoinReward. OnCreate settles that amount beforehand.
 */
#include "game/missions/Level14Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level14Controller::Register(eng::TypeRegistry& registry) {
    using L = Level14Controller;
    registry.Add<L>("Level14Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("TargetNumber", &L::TargetNumber)
        .Field("killedNumber", &L::killedNumber)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("endGame", &L::endGame)
        .Field("hasWon", &L::hasWon)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("DestroyWall", &L::DestroyWall)
        .Method("Win", &L::Win);
}

void Level14Controller::OnCreate() {
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // On a level already done the scene's CoinReward is overwritten here, so EndRoutine can pass
    // it on without a replay check of its own.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level14Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level14Controller::Banner() const { return MissionFlow::Banner(kObjective, killedNumber, TargetNumber); }

void Level14Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Banner());
}

void Level14Controller::DestroyWall() {
    ++killedNumber;
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ChangeProgress(Banner());
    if (killedNumber < TargetNumber || endGame) return;
    // Set before Win and left set even if Win refuses, so walls that fall later raise the count
    // but don't ask again. With a target of 8, wall 8 gets here and wall 9 stops at the line
    // above.
    endGame = true;
    Win();
}

void Level14Controller::Win() {
    if (hasWon || !MissionFlow::CanWin(EndGameUI.Get())) return;   // the last wall fell after the player
    hasWon = true;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    // Both numbers are kFinalCount, so the banner reads 10 of 10 even when a target of 8 ended the
    // level.
    if (banner) banner->ChangeProgress(MissionFlow::Banner(kObjective, kFinalCount, kFinalCount));
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level14Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::RequestInterstitial();
}
