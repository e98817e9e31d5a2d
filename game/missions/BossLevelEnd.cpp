/*
 * Ends a boss level in two stages. Win gives the reward at once and, after a delay, opens the
 * equipment panel; the claim event then brings control back to ShowWinPanel, which opens the win
 * panel. hasWon guards the first stage and paid the second, so neither runs twice.
 */
#include "game/missions/BossLevelEnd.h"

#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"

void BossLevelEnd::OnCreate() {
    // The event belongs to the class, not to one panel, so a claim made before the win arrives
    // here too and ShowWinPanel drops it. The handler captures this, which is why OnDestroy clears
    // the subscriptions.
    subscriptions += ::UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); });
    // No banner at the briefing: the boss is the objective.
    MissionFlow::StartLevel(ThisLevel().number, subscriptions, nullptr, {});
    if (MissionFlow::IsDone(ThisLevel().number)) CoinReward = MissionFlow::kReplayReward;
}

void BossLevelEnd::OnDestroy() { subscriptions.Clear(); }

void BossLevelEnd::Win() {
    if (hasWon || !MissionFlow::CanWin(EndGameUI.Get())) return;
    hasWon = true;
    const Level level = ThisLevel();
    OnWinning();
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ShowNotice(MissionFlow::Banner(level.banner, 1, 1));
    UnlockReward();
    MissionFlow::ReportUnarmedBossWin();
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine BossLevelEnd::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    if (::UnlockEquipmentPanel* panel = UnlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

void BossLevelEnd::ShowWinPanel() {
    if (!hasWon || paid) return;
    paid = true;
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::OpenWinPanel(WinPanel, ThisLevel().number, CoinReward);
    MissionFlow::RequestInterstitial();
}
