/*
 * Leads the banner through two objectives and ends the level on the second. EnterBlueHouse
 * completes the first line, switches the banner to the second and swaps the marker's sprite; Win
 * completes that one and starts EndRoutine, which opens the win panel after a delay. Both are
 * called from outside this class, and Win does not check that EnterBlueHouse came first, so their
 * order rests with the callers.
 */
#include "game/missions/Level6Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level6Controller::Register(eng::TypeRegistry& registry) {
    using L = Level6Controller;
    registry.Add<L>("Level6Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("TickImage", &L::TickImage)
        .Field("TickIcon", &L::TickIcon)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("hasWon", &L::hasWon)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("EnterBlueHouse", &L::EnterBlueHouse)
        .Method("Win", &L::Win);
}

void Level6Controller::OnCreate() {
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // A finished level pays the replay reward in place of the scene's amount.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level6Controller::OnDestroy() { subscriptions.Clear(); }

void Level6Controller::ShowNotice() {
    // Each objective is a single step, so progress is written as 0 of 1 and then 1 of 1.
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(MissionFlow::Banner(kFirstObjective, 0, 1));
}

void Level6Controller::EnterBlueHouse() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) {
        // The first objective is shown complete before ChangeMission brings in the second at 0 of
        // 1.
        banner->ChangeProgress(MissionFlow::Banner(kFirstObjective, 1, 1));
        banner->ChangeMission(MissionFlow::Banner(kSecondObjective, 0, 1), 0.f);
    }
    if (eng::Image* tick = TickImage.Get()) tick->sprite = TickIcon;
}

void Level6Controller::Win() {
    // hasWon is set only once CanWin agrees, so a refused call leaves the level open to a later
    // one.
    if (hasWon || !MissionFlow::CanWin(EndGameUI.Get())) return;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(MissionFlow::Banner(kSecondObjective, 1, 1));
    hasWon = true;
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level6Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    // The check mark waits for the same delay as the win panel, unlike the first objective's
    // marker, which changes at once in EnterBlueHouse.
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::RequestInterstitial();
}
