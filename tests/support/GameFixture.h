#pragma once
// The common ground of the game tests: the engine's and the game's types registered, a fresh data
// folder with the shared preferences reopened on it, and the game's statics that outlive a world put
// back before and after each test.
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Preferences.h"
#include "game/core/AchievementManager.h"
#include "game/core/PauseMenu.h"
#include "game/missions/ChangeSceneManager.h"
#include "support/GameTypesOnce.h"
#include "support/TempFolder.h"
#include "support/WorldFixture.h"

namespace testsupport {

// Put back what the game keeps across worlds: the pause flag, the layer names, and the handles a
// scene's manager takes when created (a handle from an earlier test's world must not resolve here).
inline void ResetGameStatics() {
    PauseMenu::gameIsPaused = false;
    eng::Layers::Reset();
    ChangeSceneManager::Instance = {};
    AchievementManager::Instance = {};
}

// Registration, data folder and statics, for a fixture that keeps its world its own way. A base of its
// own so that the folder outlives the world (and whatever writes into it as the world goes).
class GameGround {
protected:
    GameGround() {
        RegisterGameTypesOnce();
        ResetGameStatics();
        eng::DataFolder::Set(data.path);
        eng::Preferences::ReopenShared();
    }
    ~GameGround() { ResetGameStatics(); }

    static eng::Preferences& Prefs() { return eng::Preferences::Shared(); }

    eng::test::TempFolder data;
};

// The base of the game tests: the ground above and a world with a manual clock.
class GameTest : protected GameGround, public WorldTest {};

} // namespace testsupport
