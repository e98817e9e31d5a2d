/*
 * Turns the boss's death into the end of the level. DoneMission checks that the player can still
 * win, writes the equipment unlock and calls ShowWinPanel, which shows the banner and starts
 * EndRoutine. After the delay that routine opens the win panel and counts the boss achievements as
 * one linked save. doneMission and ending guard the two entry points separately, as both are
 * registered as callable methods.
 */
#include "game/missions/Level21Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/core/AchievementManager.h"
#include "game/core/LinkedSave.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/ProgressNoticeText.h"

void Level21Controller::Register(eng::TypeRegistry& registry) {
    using L = Level21Controller;
    registry.Add<L>("Level21Controller")
        .Field("RewardName", &L::RewardName)
        .Field("CoinReward", &L::CoinReward)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("doneMission", &L::doneMission)
        .Method("DoneMission", &L::DoneMission)
        .Method("ShowWinPanel", &L::ShowWinPanel);
}

void Level21Controller::OnCreate() {
    // No MissionUI and an empty callback: this level shows its banner at the win, not at a
    // briefing.
    MissionFlow::StartLevel(kLevel, subscriptions, nullptr, {});
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level21Controller::OnDestroy() { subscriptions.Clear(); }

void Level21Controller::DoneMission() {
    if (doneMission) return;
    // Set before the CanWin check, so the first call decides and a repeated death report is
    // dropped.
    doneMission = true;
    if (!MissionFlow::CanWin(EndGameUI.Get())) return;   // the boss fell after the player did
    if (::EndGameUI* loseWatch = EndGameUI.Get()) loseWatch->IsGameEnded = true;
    // Written again on a replay too, which changes nothing as the value is the same 1.
    eng::Preferences::Shared().SetInt("Unlocked " + RewardName, 1);
    ShowWinPanel();
}

void Level21Controller::ShowWinPanel() {
    if (!doneMission || ending) return;
    ending = true;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ShowNotice(MissionFlow::Banner(kObjective, 1, 1));
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level21Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    // Read before OpenWinPanel, so that the answer is about earlier wins and can't be changed by
    // this one.
    const bool firstWin = !MissionFlow::IsDone(kLevel);
    LinkedSave::Run([&] {   // the first win and what it counts reach disk together
        MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
        AchievementManager* store = AchievementManager::Instance.Get();
        // Leaves the lambda, not the routine: the panel is already open and the interstitial is
        // still requested.
        if (!store) return;
        if (firstWin) {
            store->AddProgress(AchievementType::DefeatMadnessWheelchair, 1);
            store->AddProgress(AchievementType::DefeatAllBoss, 1);
        }
        // Outside the firstWin block, so a replay won with an empty loadout counts as well.
        if (MissionFlow::LoadoutEmpty()) store->AddProgress(AchievementType::DefeatABossWithoutUsingWeapon, 1);
    });
    MissionFlow::RequestInterstitial();
}
