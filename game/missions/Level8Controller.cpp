/*
 * Counts remote bomb kills from two enemy classes in one total and wins the level when it reaches
 * TargetNumber. Both death events call UpdateKilledNumber, which refreshes the banner and, on the
 * deciding kill, starts EndRoutine if the win is still allowed. That routine shows the check mark,
 * waits, then opens the win panel. The score comes from these two events alone, so a new enemy
 * type needs its own subscription to count.
 */
#include "game/missions/Level8Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level8Controller::Register(eng::TypeRegistry& registry) {
    using L = Level8Controller;
    registry.Add<L>("Level8Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("killedNumber", &L::killedNumber)
        .Field("TargetNumber", &L::TargetNumber)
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

void Level8Controller::OnCreate() {
    subscriptions += UltimateEnemy::OnEnemyDeathByBombRemoteControl.Subscribe([this] { UpdateKilledNumber(); });
    // The same handler as above, so the kinds add up: 5 of one and 3 of the other make the default
    // 8.
    subscriptions += UltimateBazookaEnemy::OnEnemyDeathByBombRemoteControl.Subscribe([this] { UpdateKilledNumber(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // The reward for this run is settled here, with the replay amount taking the place of the
    // scene's.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level8Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level8Controller::Banner() const { return MissionFlow::Banner(kObjective, killedNumber, TargetNumber); }

void Level8Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Banner());
}

void Level8Controller::UpdateKilledNumber() {
    ++killedNumber;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(Banner());
    // Kills after the end still raise the count and refresh the banner, but go no further than
    // this line.
    if (killedNumber < TargetNumber || endGame) return;

    // Latched ahead of the CanWin check, so a win refused once is not tried again by a later
    // blast.
    endGame = true;
    if (!MissionFlow::CanWin(EndGameUI.Get())) return;   // the last blast came after the player fell
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level8Controller::EndRoutine() {
    // Placed before the wait, so the check mark does not share the win panel's delay.
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    MissionFlow::RequestInterstitial();
}
