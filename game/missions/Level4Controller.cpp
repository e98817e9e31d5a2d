/*
 * Runs the survival level: OnUpdate adds up game time while the bus lives and, on reaching
 * TimeToSurvive, marks the game ended and calls WinRoutine. That unlocks the equipment, takes the
 * car's health to 0 and scales the unlock panel in; the claim event then leads to ShowWinPanel.
 * The flags won and paid keep each of these two steps to a single run, in that order.
 */
#include "game/missions/Level4Controller.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bosses/AutoAtaque.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionFlow.h"
#include "game/missions/MissionUI.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/missions/UnlockEquipmentPanel.h"
#include "game/player/BusMovement.h"

namespace {
// 60 as "60", 60.5 as "60.5".
std::string Shortest(float value) {
    char buffer[32];
    // to_chars writes the shortest digits that read back as the same float and adds no terminator,
    // so the string is cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Leaves the colour tag open; the caller appends the numbers and the closing tag.
std::string Sentence() { return std::string(Level4Controller::kObjective) + " <color=#DB5741>"; }
} // namespace

void Level4Controller::Register(eng::TypeRegistry& registry) {
    using L = Level4Controller;
    registry.Add<L>("Level4Controller")
        .Field("RewardName", &L::RewardName)
        .Field("TimeToSurvive", &L::TimeToSurvive)
        .Field("WinPanel", &L::WinPanel)
        .Field("EndGameUI", &L::EndGameUI)
        .Field("ProgressNoticeText", &L::ProgressNoticeText)
        .Field("MissionUI", &L::MissionUI)
        .Field("autoAtaque", &L::autoAtaque)
        .Field("PlayerControllerBus", &L::PlayerControllerBus)
        .Field("UnlockEquipmentPanel", &L::UnlockEquipmentPanel)
        .Field("survivedTime", &L::survivedTime)
        .Field("GameStarted", &L::GameStarted)
        .Method("ShowNotice", &L::ShowNotice)
        .Method("WinRoutine", &L::WinRoutine)
        .Method("ShowWinPanel", &L::ShowWinPanel);
}

std::string Level4Controller::Banner(float survived, float target) {
    return MissionFlow::SurvivalBanner(kObjective, survived, target);
}

void Level4Controller::OnCreate() {
    // OnClaimEquipment belongs to the class, not to one panel, so it can outlive this controller;
    // OnDestroy must drop the subscription.
    subscriptions += ::UnlockEquipmentPanel::OnClaimEquipment.Subscribe([this] { ShowWinPanel(); });
    MissionFlow::StartLevel(kLevel, subscriptions, MissionUI.Get(), [this] { ShowNotice(); });
}

void Level4Controller::OnDestroy() { subscriptions.Clear(); }

void Level4Controller::ShowNotice() {
    if (::ProgressNoticeText* banner = ProgressNoticeText.Get()) banner->ShowNotice(Sentence() + "0/" + Shortest(TimeToSurvive) + "</color>");
    // Set even without a banner. It gates only the banner updates, as the clock in OnUpdate does
    // not wait for it.
    GameStarted = true;
}

void Level4Controller::OnUpdate() {
    BusMovement* bus = PlayerControllerBus.Get();
    // A bus at 0 is lost, in the frame before it is removed too.
    if (!bus || bus->health <= 0.f) return;
    if (survivedTime >= TimeToSurvive) return;
    survivedTime += world().time().deltaTime;
    ::ProgressNoticeText* banner = ProgressNoticeText.Get();
    if (GameStarted && banner) banner->ChangeProgress(Banner(survivedTime, TimeToSurvive));
    // The frame that crosses the target is the one chance to win here: if CanWin refuses, later
    // updates stop at the time check above.
    if (survivedTime < TimeToSurvive || !MissionFlow::CanWin(EndGameUI.Get())) return;
    if (banner) banner->HideNotice(0.5f);
    if (::EndGameUI* loseWatch = EndGameUI.Get()) loseWatch->IsGameEnded = true;
    WinRoutine();
}

void Level4Controller::WinRoutine() {
    // WinRoutine is also registered by name, so it guards itself against a second call.
    if (won) return;
    won = true;
    MissionFlow::UnlockEquipment(RewardName, {AchievementType::UnlockAllWeapon, AchievementType::UnlockPistol});
    if (AutoAtaque* car = autoAtaque.Get()) car->health = 0.f;
    if (::UnlockEquipmentPanel* panel = UnlockEquipmentPanel.Get()) MissionFlow::ScalePanelIn(panel->Object());
}

void Level4Controller::ShowWinPanel() {
    if (!won || paid) return;
    paid = true;
    // IsDone is read before OpenWinPanel runs, so nothing that call does can change the amount: 0
    // coins on a first win, the replay reward after that.
    MissionFlow::OpenWinPanel(WinPanel, kLevel, MissionFlow::IsDone(kLevel) ? MissionFlow::kReplayReward : 0);
    MissionFlow::RequestInterstitial();
}
