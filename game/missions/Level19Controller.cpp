/*
 * Ends the level on a number of enemy deaths. Each UltimateEnemy death event calls
 * UpdateKilledNumber, which counts it, updates the banner and, at the target, starts the end
 * sequence if the player can still win. EndRoutine then waits before it opens the win panel with
 * the CoinReward chosen in OnCreate.
 */
#include "game/missions/Level19Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level19Controller::Register(eng::TypeRegistry& registry) {
    using L = Level19Controller;
    registry.Add<L>("Level19Controller")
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
        .Method("ShowNotice", &L::ShowNotice)
        .Method("UpdateKilledNumber", &L::UpdateKilledNumber);
}

void Level19Controller::OnCreate() {
    // The lambda holds a bare this on a static event, so the subscription must not outlive the
    // controller; OnDestroy clears the set for that reason.
    subscriptions += UltimateEnemy::OnEnemyDeath.Subscribe([this] { UpdateKilledNumber(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level19Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level19Controller::Banner() const { return MissionFlow::Banner(kObjective, killedNumber, TargetNumber); }

void Level19Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Banner());
}

void Level19Controller::UpdateKilledNumber() {
    ++killedNumber;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(Banner());
    // Either condition ends the call. With a target of 8, deaths 1 to 7 leave by the count, death
    // 8 goes on, and death 9 leaves by endGame.
    if (killedNumber < TargetNumber || endGame) return;

    // Spent even when CanWin then refuses, so one more death after a loss doesn't reopen the
    // question.
    endGame = true;
    if (!MissionFlow::CanWin(EndGameUI.Get())) return;   // the last zombie fell after the player did
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level19Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    // The reference is resolved after the wait, because the object may have gone in the meantime;
    // an empty one only skips the tick.
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::RequestInterstitial();
}
