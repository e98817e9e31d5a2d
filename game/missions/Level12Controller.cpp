/*
 * Runs a level in two stages. Each broken pole raises the count, and reaching the target shows the
 * tick and removes the barrier; a separate call to Win then ends the level. Each stage has its own
 * flag, endGame for the poles and hasWon for the end. Win does not look at the count, so the order
 * of the stages rests on the barrier.
 */
#include "game/missions/Level12Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level12Controller::Register(eng::TypeRegistry& registry) {
    using L = Level12Controller;
    registry.Add<L>("Level12Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("TargetNumber", &L::TargetNumber)
        .Field("brokenPillar", &L::brokenPillar)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("BlockCollider", &L::BlockCollider)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("endGame", &L::endGame)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("UpdateBrokenPillarNumber", &L::UpdateBrokenPillarNumber)
        .Method("Win", &L::Win);
}

void Level12Controller::OnCreate() {
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // A level done before pays the replay reward in place of the scene's value.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level12Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level12Controller::Banner() const { return MissionFlow::Banner(kObjective, brokenPillar, TargetNumber); }

// The briefing always speaks of no pole down yet, even when it is reopened later.
void Level12Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get())
        banner->ShowNotice(MissionFlow::Banner(kObjective, 0, TargetNumber));
}

void Level12Controller::UpdateBrokenPillarNumber() {
    ++brokenPillar;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(Banner());
    // With a target of 8, the first seven calls stop here and the eighth goes on. A further call
    // still counts and updates the banner, but endGame keeps the second stage from running again.
    if (brokenPillar < TargetNumber || endGame) return;

    // The poles only open the way: the lose watch stays on until the end of the ridge is reached.
    endGame = true;
    if (banner) banner->HideNotice(0.5f);
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    if (eng::GameObject* block = BlockCollider.Get()) block->SetActive(false);
}

void Level12Controller::Win() {
    // hasWon is set only after CanWin agrees, so a refused call does not use up the win, while a
    // repeated one cannot start a second end routine.
    if (hasWon || !MissionFlow::CanWin(EndGameUI.Get())) return;
    hasWon = true;
    MissionFlow::ReachTarget(nullptr, EndGameUI.Get(), EndGameCamera.Get());   // the banner left with the last pole
    StartRoutine(EndRoutine());
}

eng::Routine Level12Controller::EndRoutine() {
    // The panel waits in a routine, so the game keeps running between the win and its panel.
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    MissionFlow::RequestInterstitial();
}
