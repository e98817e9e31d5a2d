/*
 * Shows the splash for a fixed time, then loads the menu, and stays alive to load other scenes on
 * request. The public load methods each start LoadYourAsyncScene as a routine, while Splash awaits
 * it directly. The first instance to start is kept across scenes; later ones destroy themselves
 * before starting a splash.
 */
#include "game/services/GameLoaderStart.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace game {

eng::Ref<GameLoaderStart> GameLoaderStart::instance;

void GameLoaderStart::OnStart() {
    if (instance && instance.Get() != this) {
        world().Destroy(Object());
        return;
    }
    instance = Self<GameLoaderStart>();
    world().DontDestroyOnLoad(Object());
    StartRoutine(Splash());
}

void GameLoaderStart::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

eng::Routine GameLoaderStart::Splash() {
    co_await eng::Seconds{4.f};
    co_await LoadYourAsyncScene("Menu");
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first suspension.
eng::Routine GameLoaderStart::LoadYourAsyncScene(std::string sceneName) {
    auto load = world().LoadSceneAsync(sceneName);
    // No load handle means the scene is unknown; the routine ends and the current scene stays.
    if (!load) {
        eng::Log::Error("GameLoaderStart: no scene \"", sceneName, "\" in the build list");
        co_return;
    }
    while (!load->isDone && !load->failed) co_await eng::NextFrame{};
}

void GameLoaderStart::LoadSceneMenu() { StartRoutine(LoadYourAsyncScene("Menu")); }
void GameLoaderStart::LoadSceneLoading() { StartRoutine(LoadYourAsyncScene("Loading")); }
void GameLoaderStart::LoadScene(std::string sceneName) { StartRoutine(LoadYourAsyncScene(std::move(sceneName))); }

void GameLoaderStart::Register(eng::TypeRegistry& registry) {
    registry.Add<GameLoaderStart>("GameLoaderStart")
        .Method("LoadSceneMenu", &GameLoaderStart::LoadSceneMenu)
        .Method("LoadSceneLoading", &GameLoaderStart::LoadSceneLoading)
        .Method("LoadScene", &GameLoaderStart::LoadScene)
        .Method("MenuScene", &GameLoaderStart::MenuScene);
}

} // namespace game
