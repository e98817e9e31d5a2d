/*
 * Counts enemy deaths towards TargetNumber and wins the level on the last one needed. Each
 * OnEnemyDeath event reaches UpdateKilledNumber, which refreshes the banner, checks that the win
 * is still allowed and starts EndRoutine; after a delay that opens the win panel and asks for an
 * interstitial. endGame lets this ending be tried once.
 */
#include "game/missions/Level5Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level5Controller::Register(eng::TypeRegistry& registry) {
    using L = Level5Controller;
    registry.Add<L>("Level5Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("killedNumber", &L::killedNumber)
        .Field("TargetNumber", &L::TargetNumber)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("progressNoticeText", &L::progressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("endGame", &L::endGame)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("UpdateKilledNumber", &L::UpdateKilledNumber);
}

void Level5Controller::OnCreate() {
    // The event is shared by the whole enemy class, so the callback must be dropped in OnDestroy
    // before this controller goes.
    subscriptions += UltimateEnemy::OnEnemyDeath.Subscribe([this] { UpdateKilledNumber(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // Replaces the scene's reward on a replay; EndRoutine passes the result to the win panel.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level5Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level5Controller::Banner() const { return MissionFlow::Banner(kObjective, killedNumber, TargetNumber); }

void Level5Controller::ShowNotice() {
    if (ProgressNoticeText* banner = progressNoticeText.Get()) banner->ShowNotice(Banner());
}

void Level5Controller::UpdateKilledNumber() {
    ++killedNumber;
    ProgressNoticeText* banner = progressNoticeText.Get();
    if (banner) banner->ChangeProgress(Banner());
    // With a target of 3, the first two deaths stop here, the third goes on, and a fourth still
    // raises the count but finds endGame set.
    if (killedNumber < TargetNumber || endGame) return;

    // Set before CanWin is asked, so a refused win is final: further deaths cannot bring it back.
    endGame = true;
    if (!MissionFlow::CanWin(EndGameUI.Get())) return;   // the last soldier fell after the player
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    StartRoutine(EndRoutine());
}

eng::Routine Level5Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    MissionFlow::RequestInterstitial();
}
