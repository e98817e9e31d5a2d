/*
 * Runs a survival level against enemy spawners. Each OnUpdate first checks for a loss, then adds
 * game time and calls Win once TimeToSurvive is reached. Both a loss and a win stop the spawners;
 * a win also unlocks the equipment and starts EndRoutine, which scales the unlock panel in after a
 * delay. The claim event then opens the win panel through ShowWinPanel. won ends the updates,
 * stopped limits the spawner shutdown to one pass, and paid does the same for the win panel.
 */
#include "game/missions/Level9Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/enemies/spawnerBazooka.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/player/PlayerController.h"

void Level9Controller::Register(eng::TypeRegistry& registry) {
    using L = Level9Controller;
    registry.Add<L>("Level9Controller")
        .Field("RewardName", &L::RewardName)
        .Field("TimeToSurvive", &L::TimeToSurvive)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("PlayerController", &L::PlayerController)
        .Field("SpawnerEnemyList", &L::SpawnerEnemyList)
        .Field("SpawnerBazookaEnemyList", &L::SpawnerBazookaEnemyList)
        .Field("unlockEquipmentPanel", &L::unlockEquipmentPanel)
        .Field("survivedTime", &L::survivedTime)
        .Field("gameStarted", &L::gameStarted)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("StopSpawning", &L::StopSpawning)
        .Method("ShowWinPanel", &L::ShowWinPanel);
}

void Level9Controller::OnCreate() {
    // The claim event is static and this callback captures this, so OnDestroy has to release it.
    subscriptions += UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
}

void Level9Controller::OnDestroy() { subscriptions.Clear(); }

void Level9Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get())
        banner->ShowNotice(MissionFlow::Banner(kObjective, 0, int(TimeToSurvive)));
    // From here on OnUpdate refreshes the banner; the clock itself runs regardless of this flag.
    gameStarted = true;
}

// Dying leaves the body in the scene for a moment: health at 0 or the lose panel already counts as lost,
// so the timer cannot run on to a win behind the lose panel.
bool Level9Controller::PlayerLost() const {
    // A missing player counts as lost, so a removed body gives the same answer as health at 0.
    const ::PlayerController* player = PlayerController.Get();
    return !player || player->Health <= 0.f || !MissionFlow::CanWin(EndGameUI.Get());
}

void Level9Controller::OnUpdate() {
    // survivedTime stays at or above the target after the win, so without this check Win would run
    // again on every update.
    if (won) return;
    if (PlayerLost()) {
        // Called on each update while the player is lost; the stopped flag makes the repeats cost
        // nothing.
        StopSpawning();
        return;
    }
    // Added after the loss check, so a frame that finds the player dead gains no time, even if it
    // would have crossed the target.
    survivedTime += world().time().deltaTime;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (gameStarted && banner) banner->ChangeProgress(MissionFlow::SurvivalBanner(kObjective, survivedTime, TimeToSurvive));
    if (survivedTime >= TimeToSurvive) Win();
}

void Level9Controller::Win() {
    // Set first, as ShowWinPanel refuses any claim until it is true.
    won = true;
    if (::EndGameUI* loseWatch = EndGameUI.Get()) loseWatch->IsGameEnded = true;
    StopSpawning();
    // The equipment is granted right away, while its panel waits for EndRoutine's delay.
    MissionFlow::UnlockEquipment(RewardName, {AchievementType::UnlockAllWeapon, AchievementType::UnlockClock});
    MissionFlow::ReachTarget(ProgressNoticeText.Get(), EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

void Level9Controller::StopSpawning() {
    if (stopped) return;
    stopped = true;
    // References are resolved one by one, so an entry that gives null is skipped and the rest are
    // still stopped.
    for (auto& spawner : SpawnerEnemyList)
        if (SpawnerEnemy* s = spawner.Get()) s->StopSpawning();
    for (auto& spawner : SpawnerBazookaEnemyList)
        if (spawnerBazooka* s = spawner.Get()) s->StopSpawning();
}

eng::Routine Level9Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    // The win panel is left to the claim, so the player sees the new equipment first.
    if (UnlockEquipmentPanel* panel = unlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

void Level9Controller::ShowWinPanel() {
    if (!won || paid) return;
    paid = true;
    // A replay pays at the claim; the first win has the clock for its reward.
    const int coins = MissionFlow::IsDone(kLevel) ? MissionFlow::kReplayReward : 0;
    // The coins are worked out before this call, so whatever it records about the level cannot
    // turn a first win into a paid replay.
    MissionFlow::OpenWinPanel(WinPanel, kLevel, coins);
    MissionFlow::RequestInterstitial();
}
