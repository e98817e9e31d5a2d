/*
 * Decides whether this launch is the first and holds back interstitials while its grace period
 * runs. OnStart loads the duration and sets isFirstTimeGame; OnUpdate counts down and writes the
 * permission that ApplovinBridge reads through TolvoBridge. A single persistent instance does
 * this, so scene changes do not restart the countdown.
 */
#include "game/services/CheckTimeFirstGame.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/io/Preferences.h"
#include "game/services/TolvoBridge.h"

namespace game {

eng::Ref<CheckTimeFirstGame> CheckTimeFirstGame::instance;

void CheckTimeFirstGame::OnCreate() {
    if (instance && instance.Get() != this) {
        world().Destroy(Object());
        return;
    }
    instance = Self<CheckTimeFirstGame>();
    world().DontDestroyOnLoad(Object());
}

void CheckTimeFirstGame::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void CheckTimeFirstGame::OnStart() {
    if (instance.Get() != this) return;
    timeTest = TolvoBridge::TimeStartGame();
    // Both markers must still be 0 for the grace to apply. They are set at once, not when the
    // countdown ends, so quitting halfway does not earn a second grace period.
    if (TolvoBridge::CheckFirstOpenGame() == 0) {
        TolvoBridge::SetCheckFirstOpenGame(1);
        auto& prefs = eng::Preferences::Shared();
        if (prefs.GetInt("FirstTimeGame", 0) == 0) {
            prefs.SetInt("FirstTimeGame", 1);
            isFirstTimeGame = true;
        }
    }
    eng::Log::Info("Time start ", timeTest);
}

void CheckTimeFirstGame::OnUpdate() {
    if (instance.Get() != this) return;
    if (!isFirstTimeGame) {
        TolvoBridge::SetCanShowAdFistGame(1);
        return;
    }
    // With 180 s left and frames of 0.5 s, the permission stays 0 for 359 frames; the 360th
    // reaches 0 and opens it, since zero counts as expired.
    timeTest -= world().time().deltaTime;
    if (timeTest > 0.f) {
        TolvoBridge::SetCanShowAdFistGame(0);
        eng::Log::Info("No Ads show");
    } else {
        isFirstTimeGame = false;
        TolvoBridge::SetCanShowAdFistGame(1);
        eng::Log::Info("Ads show");
    }
}

void CheckTimeFirstGame::Register(eng::TypeRegistry& registry) {
    registry.Add<CheckTimeFirstGame>("CheckTimeFirstGame")
        .Field("timeTest", &CheckTimeFirstGame::timeTest)
        .Field("isFirstTimeGame", &CheckTimeFirstGame::isFirstTimeGame);
}

} // namespace game
