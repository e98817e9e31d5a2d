/*
 * Runs a level won in two steps. Win, asked for by the goal trigger, unlocks the equipment and
 * brings its panel in at once; the panel's claim event then reaches ShowWinPanel, which opens the
 * win panel with the coins. hasWon and paid keep the two steps in order and let each happen once.
 */
#include "game/missions/Level18Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"

void Level18Controller::Register(eng::TypeRegistry& registry) {
    using L = Level18Controller;
    registry.Add<L>("Level18Controller")
        .Field("RewardName", &L::RewardName)
        .Field("CoinReward", &L::CoinReward)
        .Field("Player", &L::Player)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("UnlockEquipmentPanel", &L::UnlockEquipmentPanel)
        .Field("hasWon", &L::hasWon)
        .Method("Win", &L::Win)
        .Method("ShowWinPanel", &L::ShowWinPanel);
}

void Level18Controller::OnCreate() {
    // The claim event is static and not tied to this level object, so ShowWinPanel checks for
    // itself that the win has happened.
    subscriptions += ::UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); });
    MissionFlow::StartLevel(kLevel, subscriptions, nullptr, {});
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level18Controller::OnDestroy() { subscriptions.Clear(); }

void Level18Controller::Win() {
    // The goal trigger asks every frame once the car is dead; a wrecked bus has lost already.
    if (hasWon || !Player || !MissionFlow::CanWin(EndGameUI.Get())) return;
    hasWon = true;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    // ShowNotice rather than ChangeProgress: StartLevel was given no briefing callback, so this
    // class has put up no banner before the win.
    if (banner) banner->ShowNotice(MissionFlow::Banner(kObjective, 1, 1));
    MissionFlow::UnlockEquipment(RewardName, {AchievementType::UnlockAllWeapon, AchievementType::UnlockMinigun});
    // The null is the end camera, which this level goes without.
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), nullptr);
    if (::UnlockEquipmentPanel* panel = UnlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

void Level18Controller::ShowWinPanel() {
    // A claim before the win is ignored, and so is a second one after it; otherwise the reward
    // could be paid early or twice.
    if (!hasWon || paid) return;
    paid = true;
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::RequestInterstitial();
}
