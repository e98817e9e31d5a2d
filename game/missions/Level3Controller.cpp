/*
 * Carries the whack-a-mole level from a bat hit to the win panel. OnCreate ties the bat's hit
 * event to EarnPoint, which shakes the camera, scores at most once while hadEarnedInWave is set,
 * moves MouseController on a turn and starts a short slow motion. Once currentPoint reaches
 * targetPoint, endGame latches and EndRoutine opens the win panel after a delay. Nothing in this
 * class clears hadEarnedInWave, so the next point has to wait for code elsewhere to do it.
 */
#include "game/missions/Level3Controller.h"

#include "engine/camera/ImpulseSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/MouseController.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/player/Bonk.h"

void Level3Controller::Register(eng::TypeRegistry& registry) {
    using L = Level3Controller;
    registry.Add<L>("Level3Controller")
        .Field("CoinReward", &L::CoinReward)
        .Field("targetPoint", &L::targetPoint)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("EndGameCamera", &L::EndGameCamera)
        .Field("bonk", &L::bonk)
        .Field("ImpulseSource", &L::ImpulseSource)
        .Field("slowMotionScale", &L::slowMotionScale)
        .Field("slowMotionDuration", &L::slowMotionDuration)
        .Field("MouseController", &L::MouseController)
        .Field("currentPoint", &L::currentPoint)
        .Field("hadEarnedInWave", &L::hadEarnedInWave)
        .Field("isSlowing", &L::isSlowing)
        .Field("endGame", &L::endGame)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("EarnPoint", &L::EarnPoint);
}

void Level3Controller::OnCreate() {
    // The callback captures this, so it has to live in subscriptions, which OnDestroy empties.
    if (Bonk* bat = bonk.Get()) subscriptions += bat->OnHitEnemy.Subscribe([this] { EarnPoint(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
    // A replay overrides the scene's reward here, at creation; EndRoutine later pays whatever
    // CoinReward holds.
    if (MissionFlow::IsDone(kLevel)) CoinReward = MissionFlow::kReplayReward;
}

void Level3Controller::OnDestroy() { subscriptions.Clear(); }

std::string Level3Controller::Banner() const { return MissionFlow::Banner(kObjective, currentPoint, targetPoint); }

void Level3Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Banner());
}

void Level3Controller::EarnPoint() {
    // Sits above the wave check, so a second hit in the same wave still shakes the camera though
    // it scores nothing.
    if (eng::Preferences::Shared().GetInt("SET_SHAKE", 1) == 1)
        if (eng::ImpulseSource* shake = ImpulseSource.Get()) shake->GenerateImpulse();
    if (hadEarnedInWave) return;
    StartSlowMotion();
    ++currentPoint;
    hadEarnedInWave = true;
    if (::MouseController* turns = MouseController.Get()) {
        // On turn 3 the number stays put and hasDone is raised instead: from 1 it goes to 2, then
        // 3, then done.
        if (turns->currentTurn == 3) turns->hasDone = true;
        else ++turns->currentTurn;
    }
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (currentPoint >= targetPoint && !endGame && MissionFlow::CanWin(EndGameUI.Get())) {
        // Latched before the routine starts, so a later point cannot open the win panel again.
        endGame = true;
        MissionFlow::ReachTarget(banner, EndGameUI.Get(), EndGameCamera.Get());
        StartRoutine(EndRoutine());
    }
    if (banner) banner->ChangeProgress(Banner());
}

void Level3Controller::StartSlowMotion() {
    if (isSlowing) return;
    isSlowing = true;
    // The physics step shrinks with the scale, 0.3 * 0.02 = 0.006 s by default, which keeps 50
    // steps per real second and the slowed motion smooth.
    world().time().SetTimeScale(slowMotionScale, slowMotionScale * kPhysicsStep);
    StartRoutine(ReleaseSlowMotion());
}

eng::Routine Level3Controller::ReleaseSlowMotion() {
    eng::Time& time = world().time();
    // Real time, because the game clock is slowed: 0.15 s of game time at scale 0.3 would last
    // half a second.
    co_await eng::RealSeconds{slowMotionDuration};
    // The pause menu or a panel may have stopped time meanwhile: only the slow motion's own scale goes back.
    time.SetTimeScale(time.timeScale == slowMotionScale ? 1.f : time.timeScale, kPhysicsStep);
    isSlowing = false;
}

eng::Routine Level3Controller::EndRoutine() {
    co_await eng::Seconds{MissionFlow::kWinPanelDelay};
    MissionFlow::OpenWinPanel(WinPanel, kLevel, CoinReward);
    MissionFlow::RequestInterstitial();
}
