/*
 * Holds the steps that mission controllers share, from a level's start to its recorded win. A
 * controller calls StartLevel, asks CanWin when its target is met, then calls ReachTarget and
 * later OpenWinPanel, which records through RecordWin. The functions keep no state of their own:
 * progress lives in Preferences under text keys, and the end of a level in EndGameUI's
 * IsGameEnded. Managers are fetched through their instance handle at each use and skipped when
 * null.
 */
#include "game/missions/MissionFlow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/io/Preferences.h"
#include "game/core/AchievementManager.h"
#include "game/core/CoinController.h"
#include "game/core/GameController.h"
#include "game/core/TweenController.h"
#include "game/core/LinkedSave.h"
#include "game/missions/EndGameCamera.h"
#include "game/missions/EndGameUI.h"
#include "game/missions/MissionUI.h"
#include "game/missions/MobileCameraDrag.h"
#include "game/missions/ProgressNoticeText.h"
#include "game/services/TolvoBridge.h"

std::string MissionFlow::Banner(std::string_view sentence, int progress, int target) {
    return std::string(sentence) + " <color=#DB5741>" + std::to_string(progress) + "/" + std::to_string(target) + "</color>";
}

std::string MissionFlow::SurvivalBanner(std::string_view sentence, float survived, float target) {
    // Clamped before flooring, so -0.2 gives 0 and not -1. A time of 7.9 gives 7 and is padded to
    // "07", while 100 keeps its three digits.
    const int whole = int(std::floor(std::max(survived, 0.f)));
    std::string seconds = std::to_string(whole);
    if (seconds.size() < 2) seconds.insert(0, 2 - seconds.size(), '0');
    char shortest[32];
    // to_chars writes no terminating zero, so the text has to end at written.ptr; 90.f comes out
    // as "90".
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, target);
    return std::string(sentence) + " <color=#DB5741>" + seconds + "/" + std::string(shortest, written.ptr) + "</color>";
}

std::string MissionFlow::DoneKey(int level) { return level == 0 ? "Done Tutorial" : "Done Level " + std::to_string(level); }

// The key's presence alone decides; a stored 0 would also read as done.
bool MissionFlow::IsDone(int level) { return eng::Preferences::Shared().HasKey(DoneKey(level)); }

void MissionFlow::EnterLevel(int level) {
    if (GameController* profile = GameController::Instance.Get()) profile->SetCurrentLevelIndex(level);
}

// A level without a lose watch cannot be marked lost, so null allows the win.
bool MissionFlow::CanWin(const EndGameUI* loseWatch) { return !loseWatch || !loseWatch->IsGameEnded; }

void MissionFlow::StartLevel(int level, eng::SubscriptionSet& subscriptions, MissionUI* briefing,
                             std::function<void()> showNotice) {
    EnterLevel(level);
    if (CoinController* wallet = CoinController::Instance.Get()) wallet->HideCoinText();
    if (briefing && showNotice) subscriptions += briefing->OnClickClearMissionButton.Subscribe(std::move(showNotice));
}

void MissionFlow::ReachTarget(ProgressNoticeText* banner, EndGameUI* loseWatch, EndGameCamera* camera) {
    if (banner) banner->HideNotice(0.5f);
    // The same flag marks a loss and a win: CanWin answers false from here on, so a controller
    // that asks it first cannot end the level twice.
    if (loseWatch) loseWatch->IsGameEnded = true;
    if (camera) camera->StartEndGameCamera();
}

void MissionFlow::StopPlayerInput(eng::World& world) {
    if (eng::OnScreenJoystick* joystick = world.GetModule<eng::Input>().FindJoystick(MobileCameraDrag::kJoystickName))
        joystick->SetEnabled(false);
    if (MobileCameraDrag* drag = MobileCameraDrag::Instance.Get()) drag->DisableCameraDrag();
}

void MissionFlow::ScalePanelIn(eng::ObjectRef panel) {
    if (TweenController* tweens = TweenController::Instance.Get()) tweens->ScaleToggle(panel, true, kPanelSeconds, 0.f);
}

void MissionFlow::ScalePanelOut(eng::ObjectRef panel) {
    if (TweenController* tweens = TweenController::Instance.Get()) tweens->ScaleToggle(panel, false, kPanelSeconds, 0.f);
}

void MissionFlow::RecordWin(int level, int coins) {
    CoinController* wallet = CoinController::Instance.Get();
    if (wallet) wallet->ShowCoinText();
    auto& prefs = eng::Preferences::Shared();
    prefs.SetInt(DoneKey(level), 1);
    // Winning level 0 writes "Unlocked Level 1" and winning 20 writes "Unlocked Level 21"; 21
    // itself has no next level to unlock.
    if (level < kLastLevel) {
        prefs.SetInt("Unlocked Level " + std::to_string(level + 1), 1);
        if (GameController* profile = GameController::Instance.Get()) profile->SetHighestUnlockedLevel(level + 1);
    }
    // Without a wallet the else branch still saves the keys, though no coins are paid.
    if (wallet && coins > 0) wallet->AddCoin(coins);   // saves the store, the keys with it
    else prefs.Save();
}

void MissionFlow::OpenWinPanel(eng::ObjectRef winPanel, int level, int coins) {
    // The body captures winPanel, level and coins by reference, so it has to run before this call
    // returns.
    LinkedSave::Run([&] {
        ScalePanelIn(winPanel);   // its opening still sees the state before this win
        RecordWin(level, coins);
    });
}

void MissionFlow::RequestInterstitial() {
    if (game::TolvoBridge* services = game::TolvoBridge::instance.Get()) {
        services->ShowInterGame();
        services->LogEvent("Play_end_game_ad");
    }
}

bool MissionFlow::UnlockEquipment(const std::string& equipmentName, std::initializer_list<AchievementType> achievements) {
    auto& prefs = eng::Preferences::Shared();
    const std::string key = "Unlocked " + equipmentName;
    // Leaving before any write keeps a repeated win from advancing the achievements again.
    if (prefs.HasKey(key)) return false;
    LinkedSave::Run([&] {   // the unlock and what it counts reach disk together, so it never counts twice
        prefs.SetInt(key, 1);
        if (AchievementManager* store = AchievementManager::Instance.Get())
            for (AchievementType type : achievements) store->AddProgress(type, 1);
    });
    return true;
}

bool MissionFlow::LoadoutEmpty() {
    const auto& prefs = eng::Preferences::Shared();
    for (int slot = 0; slot < 3; ++slot)
        if (!prefs.GetString("EQUIP_SLOT_" + std::to_string(slot)).empty()) return false;
    return true;
}

void MissionFlow::ReportUnarmedBossWin() {
    // Judged by the stored slots, not by what was fired: an equipped but unused weapon already
    // rules the step out.
    if (!LoadoutEmpty()) return;
    if (AchievementManager* store = AchievementManager::Instance.Get())
        store->AddProgress(AchievementType::DefeatABossWithoutUsingWeapon, 1);
}
