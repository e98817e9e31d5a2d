/*
 * Wins the level on the first call of Win that the mission flow allows. Creation starts the level
 * and sets the coins for a replay; Win then fills the banner, marks the level won and starts a
 * routine, which waits before it opens the win panel, shows the tick and requests an interstitial.
 */
#include "game/missions/Level10Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level10Controller::Register(eng::TypeRegistry& registry) {
    using L = Level10Controller;
    registry.Add<L>("Level10Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("hasWon", &L::hasWon)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("Win", &L::Win);
}

void Level10Controller::OnCreate() {
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // On a replay this replaces the scene's value; a first attempt keeps the coins set in the
    // scene.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level10Controller::OnDestroy() { subscriptions.Clear(); }

void Level10Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(MissionFlow::Banner(kObjective, 0, 1));
}

void Level10Controller::Win() {
    // A second call during the panel delay would start another end routine. A refusal by CanWin
    // leaves hasWon false, so a later call is checked afresh.
    if (hasWon || !MissionFlow::CanWin(EndGameUI.Get())) return;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(MissionFlow::Banner(kObjective, 1, 1));
    hasWon = true;
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level10Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::RequestInterstitial();
}
