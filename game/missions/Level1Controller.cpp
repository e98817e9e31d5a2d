/*
 * Counts enemy deaths toward a target and runs the win once it is met. The death event drives
 * UpdateKilledNumber, which writes the counter text and the banner, then starts EndRoutine if the
 * player can still win; the win panel opens after a delay. PlayNotice stands apart from that path:
 * it shows a separate notice for a short time and can be restarted while it is up.
 */
#include "game/missions/Level1Controller.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"

void Level1Controller::Register(eng::TypeRegistry& registry) {
    using L = Level1Controller;
    registry.Add<L>("Level1Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("killedNumber", &L::killedNumber)
        .Field("TargetNumber", &L::TargetNumber)
        .Field("ProgressTxt", &L::ProgressTxt)
        .Field("NoticeProgressTxt", &L::NoticeProgressTxt)
        .Field("MissionCheckMark", &L::MissionCheckMark)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("endGame", &L::endGame)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("UpdateKilledNumber", &L::UpdateKilledNumber)
        .Method("PlayNotice", &L::PlayNotice);
}

void Level1Controller::OnCreate() {
    subscriptions += UltimateEnemy::OnEnemyDeath.Subscribe([this] { UpdateKilledNumber(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // The scene's amount stands for a first win; on a level already done it is replaced before
    // anything reads it.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level1Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level1Controller::Banner() const { return MissionFlow::Banner(kObjective, killedNumber, TargetNumber); }

void Level1Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Banner());
}

void Level1Controller::UpdateKilledNumber() {
    ++killedNumber;
    if (eng::Text* counter = ProgressTxt.Get()) counter->text = std::to_string(killedNumber) + "/" + std::to_string(TargetNumber);
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (banner) banner->ChangeProgress(Banner());
    // Comes after both texts are written, so kills past the target still show: with a target of 8,
    // the ninth sets the counter to 9/8 and goes no further.
    if (killedNumber < TargetNumber || endGame) return;

    endGame = true;
    // Copy this guard with the shape: the last enemy may die after the player did.
    if (!MissionFlow::CanWin(EndGameUI.Get())) return;
    // The tick appears at the target itself, while the win panel waits for EndRoutine.
    if (eng::GameObject* tick = MissionCheckMark.Get()) tick->SetActive(true);
    MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
    StartRoutine(EndRoutine());
}

eng::Routine Level1Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    MissionFlow::RequestInterstitial();
}

void Level1Controller::PlayNotice() {
    // The earlier run must be stopped first, or its hide would cut the new notice short. Played at
    // 0 s and again at 1.5 s, the notice stays until 3.5 s instead of vanishing at 2 s.
    StopRoutine(noticeRoutine);
    noticeRoutine = StartRoutine(NoticeRoutine());
}

eng::Routine Level1Controller::NoticeRoutine() {
    if (eng::Text* notice = NoticeProgressTxt.Get()) notice->gameObject().SetActive(true);
    co_await eng::Seconds{kNoticeSeconds};
    // Looked up again rather than kept across the wait, since the text may have been destroyed in
    // those two seconds.
    if (eng::Text* notice = NoticeProgressTxt.Get()) notice->gameObject().SetActive(false);
}
