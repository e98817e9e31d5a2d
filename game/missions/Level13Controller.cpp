/*
 * Counts the collected pieces and wins when the target is reached, with the equipment panel shown
 * before the win panel. The last piece unlocks the reward and starts a routine that scales the
 * equipment panel in; the claim event from that panel then calls ShowWinPanel. Three flags keep
 * the order: endGame closes the count, hasWon lets a claim through, and paid lets only the first
 * claim open the win panel.
 */
#include "game/missions/Level13Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"

void Level13Controller::Register(eng::TypeRegistry& registry) {
    using L = Level13Controller;
    registry.Add<L>("Level13Controller")
        .Field("RewardName", &L::RewardName)
        .Field("TargetNumber", &L::TargetNumber)
        .Field("collectedNumber", &L::collectedNumber)
        .Field("Waves", &L::Waves)
        .Field("CurrentWave", &L::CurrentWave)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("UnlockEquipmentPanel", &L::UnlockEquipmentPanel)
        .Field("endGame", &L::endGame)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("CollectedBomb", &L::CollectedBomb)
        .Method("ChangWave", &L::ChangWave)
        .Method("ShowWinPanel", &L::ShowWinPanel);
}

void Level13Controller::OnCreate() {
    // The event belongs to the panel's class, not to one panel, so this also hears claims made
    // before the win; ShowWinPanel turns those away through hasWon.
    subscriptions += ::UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
}

// The class-wide claim event can outlive this component, and its listener captures this, so it has
// to be dropped here.
void Level13Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level13Controller::Banner() const { return MissionFlow::Banner(kObjective, collectedNumber, TargetNumber); }

void Level13Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Banner());
}

// Waves are numbered from 1: wave 2 switches on Waves[1] and switches the others off. A number
// outside the list, such as 0, leaves every area off.
void Level13Controller::ChangWave(int wave) {
    CurrentWave = wave;
    for (size_t i = 0; i < Waves.size(); ++i)
        if (eng::GameObject* area = Waves[i].Get()) area->SetActive(int(i) == wave - 1);
}

void Level13Controller::CollectedBomb() {
    ++collectedNumber;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(Banner());
    if (collectedNumber < TargetNumber || endGame) return;

    // Set before CanWin is asked, so when the win is refused, another piece cannot bring it about
    // later.
    endGame = true;
    if (!MissionFlow::CanWin(EndGameUI.Get())) return;   // a piece picked up by a falling player
    hasWon = true;
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    // The unlock happens at the win itself; the later claim only leads on to the win panel.
    MissionFlow::UnlockEquipment(RewardName, {AchievementType::UnlockAllWeapon, AchievementType::UnlockBomb});
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level13Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    if (::UnlockEquipmentPanel* panel = UnlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

// The bomb is the reward of the first win; only a replay pays, seen before this win is recorded.
void Level13Controller::ShowWinPanel() {
    if (!hasWon || paid) return;
    // Set before the panel opens, so a repeated claim can neither open it nor pay again.
    paid = true;
    const int coins = MissionFlow::IsDone(kLevel) ? MissionFlow::kReplayReward : 0;
    MissionFlow::OpenWinPanel(WinPanel, kLevel, coins);
    MissionFlow::RequestInterstitial();
}
