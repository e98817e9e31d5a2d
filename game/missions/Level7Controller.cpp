/*
 * Turns reaching the destination into an equipment unlock followed by the win panel. Win grants
 * the equipment and starts EndRoutine, which scales the unlock panel in after a delay; the claim
 * event then calls ShowWinPanel, which pays CoinReward. hasWon and paid hold this order, so a
 * claim before the win or a second claim does nothing.
 */
#include "game/missions/Level7Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"

void Level7Controller::Register(eng::TypeRegistry& registry) {
    using L = Level7Controller;
    registry.Add<L>("Level7Controller")
        .Field("RewardName", &L::RewardName)
        .Field("CoinReward", &L::CoinReward)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("UnlockEquipmentPanel", &L::UnlockEquipmentPanel)
        .Field("hasWon", &L::hasWon)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("Win", &L::Win)
        .Method("ShowWinPanel", &L::ShowWinPanel);
}

void Level7Controller::OnCreate() {
    // The claim event is shared by the class, so it may fire without a win on this level;
    // ShowWinPanel checks hasWon for that reason.
    subscriptions += ::UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // Overrides the scene's reward on a replay; on a first win that amount stands and is paid
    // along with the equipment.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level7Controller::OnDestroy() { subscriptions.Clear(); }

void Level7Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(MissionFlow::Banner(kObjective, 0, 1));
}

void Level7Controller::Win() {
    // Win may be called again after success, or once the game is lost; both cases leave before
    // anything is unlocked.
    if (hasWon || !MissionFlow::CanWin(EndGameUI.Get())) return;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(MissionFlow::Banner(kObjective, 1, 1));
    hasWon = true;
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    // Granted at once, before the delay, so the unlock does not depend on the panel or on the
    // claim.
    MissionFlow::UnlockEquipment(RewardName, {AchievementType::UnlockAllWeapon, AchievementType::UnlockBombRemoteControl});
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level7Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    // No win panel here: without an unlock panel this step shows nothing, and ShowWinPanel still
    // waits for the claim event.
    if (::UnlockEquipmentPanel* panel = UnlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

void Level7Controller::ShowWinPanel() {
    if (!hasWon || paid) return;
    // Set before the panel opens, so a repeated claim cannot pay the coins twice.
    paid = true;
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    MissionFlow::RequestInterstitial();
}
