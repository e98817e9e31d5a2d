/*
 * Turns requests for the next, the same or a given scene into one load by build index. The next
 * and same scene are counted from CurrentSceneIndex, which OnStart fills in; before that it holds
 * 0 or the scene's own value.
 */
#include "game/missions/ChangeSceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

eng::Ref<ChangeSceneManager> ChangeSceneManager::Instance;

void ChangeSceneManager::Register(eng::TypeRegistry& registry) {
    registry.Add<ChangeSceneManager>("ChangeSceneManager")
        .Field("CurrentSceneIndex", &ChangeSceneManager::CurrentSceneIndex)
        .Method("LoadNextScene", &ChangeSceneManager::LoadNextScene)
        .Method("ReloadScene", &ChangeSceneManager::ReloadScene)
        .Method("LoadScene", &ChangeSceneManager::LoadScene);
}

void ChangeSceneManager::OnCreate() { Instance = Self<ChangeSceneManager>(); }

void ChangeSceneManager::OnStart() { CurrentSceneIndex = world().ActiveSceneBuildIndex(); }

// From index 4 this asks for 5. After the last scene there is no such index, so the call returns
// false and the current scene stays.
bool ChangeSceneManager::LoadNextScene() { return LoadScene(CurrentSceneIndex + 1); }

bool ChangeSceneManager::ReloadScene() { return LoadScene(CurrentSceneIndex); }

bool ChangeSceneManager::LoadScene(int buildIndex) {
    // The world logs why (not in the build list, no scene file yet); the player stays where he is.
    if (world().LoadScene(buildIndex)) return true;
    eng::Log::Warning("ChangeSceneManager: build index ", buildIndex, " cannot be loaded; staying in build index ",
                      CurrentSceneIndex);
    return false;
}
