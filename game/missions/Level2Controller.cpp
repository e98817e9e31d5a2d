/*
 * Runs a boss level that pays in equipment and leads a new player on to equipping it. DoneMission
 * records the unlock and achievements, then EndRoutine brings in the unlock panel after a delay.
 * Claiming there raises the event that calls ShowWinPanel, which opens the win panel and, until
 * the equipment tutorial is done, highlights the home button through LeadIntoEquipmentTutorial.
 * doneMission and paid stop either step from running twice.
 */
#include "game/missions/Level2Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementManager.h"
#include "game/core/GameController.h"
#include "game/core/ScaleLoop.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/player/EquipmentSlots.h"

void Level2Controller::Register(eng::TypeRegistry& registry) {
    using L = Level2Controller;
    registry.Add<L>("Level2Controller")
        .Field("RewardName", &L::RewardName)
        .Field("MissionProgressTxt", &L::MissionProgressTxt)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("unlockEquipmentPanel", &L::unlockEquipmentPanel)
        .Field("EquipEquipmentTutorial", &L::EquipEquipmentTutorial)
        .Field("HomeButtonImage", &L::HomeButtonImage)
        .Field("ButtonHomeHighlight", &L::ButtonHomeHighlight)
        .Field("doneMission", &L::doneMission)
        .Method("DoneMission", &L::DoneMission)
        .Method("ShowWinPanel", &L::ShowWinPanel);
}

void Level2Controller::OnCreate() {
    // The fight needs no banner to start it: the objective shows only as it is met.
    MissionFlow::StartLevel(kLevel, subscriptions, nullptr, {});
    subscriptions += ::UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); });
}

void Level2Controller::OnDestroy() { subscriptions.Clear(); }

void Level2Controller::DoneMission() {
    // A boss that dies after the player did wins nothing.
    if (doneMission || !MissionFlow::CanWin(EndGameUI.Get())) return;
    // Set only once CanWin has agreed, and it is also what lets a claim through in ShowWinPanel.
    doneMission = true;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ShowNotice(MissionFlow::Banner(kObjective, 1, 1));
    MissionFlow::UnlockEquipment(RewardName, {AchievementType::UnlockAllWeapon, AchievementType::DefeatBaseballGirl,
                                              AchievementType::UnlockBaseballBat, AchievementType::DefeatAllBoss});
    // Tested at the boss's death and not at the claim. It isn't tied to a first win, so a replay
    // with nothing equipped counts too.
    if (game::StoredLoadout({}).empty())
        if (AchievementManager* store = AchievementManager::Instance.Get())
            store->AddProgress(AchievementType::DefeatABossWithoutUsingWeapon, 1);
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
    if (eng::Text* counter = MissionProgressTxt.Get()) counter->text = "1/1";
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
}

eng::Routine Level2Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    // The win panel isn't opened here; it waits for the player's claim, however long that takes.
    if (::UnlockEquipmentPanel* panel = unlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

void Level2Controller::ShowWinPanel() {
    // Any claim raises the event, so one that comes before the win, or after the panel has opened,
    // has to be dropped.
    if (!doneMission || paid) return;
    paid = true;
    // Worked out before OpenWinPanel, while IsDone still speaks of earlier wins. The first win
    // gives 0 coins, since the equipment is the reward; a replay gives kReplayReward.
    const int coins = MissionFlow::IsDone(kLevel) ? MissionFlow::kReplayReward : 0;
    MissionFlow::OpenWinPanel(WinPanel, kLevel, coins);
    // The key's presence is what counts, not its value. With it set, the hint is hidden and the
    // interstitial requested; without it, the tutorial lead-in takes over and no interstitial is
    // requested.
    if (eng::Preferences::Shared().HasKey("Done Equipment Tutorial")) {
        if (eng::GameObject* hint = EquipEquipmentTutorial.Get()) hint->SetActive(false);
        MissionFlow::RequestInterstitial();
        return;
    }
    LeadIntoEquipmentTutorial();
}

void Level2Controller::LeadIntoEquipmentTutorial() {
    if (eng::GameObject* hint = EquipEquipmentTutorial.Get()) hint->SetActive(true);
    // The flag on GameController serves the running game, while the preference below carries the
    // same state past a restart.
    if (GameController* profile = GameController::Instance.Get()) profile->IsEquipmentTutorial = true;
    eng::Preferences::Shared().SetInt("Is On Equipment Tutorial", 1);
    eng::Preferences::Shared().Save();   // the menu reads it even when the game is closed from here
    eng::Image* home = HomeButtonImage.Get();
    // The tutorial state is already stored by now, so a scene without the home button loses only
    // the highlight.
    if (!home) return;
    home->sprite = ButtonHomeHighlight;
    // The highlight sprite may differ in size from the one it replaces, so the image is fitted to
    // it after the swap.
    home->SetNativeSize();
    eng::GameObject& button = home->gameObject();
    // A ScaleLoop already on the button is switched on, and one is added only where there is none,
    // so the button doesn't end up with two.
    if (ScaleLoop* pulse = button.GetComponent<ScaleLoop>().Get()) pulse->SetEnabled(true);
    else button.AddComponent<ScaleLoop>();
}
