#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace eng {
class TypeRegistry;
}

namespace game {

// The splash of the first scene: after 4 s of game time the menu loads, whatever the services are doing.
class GameLoaderStart final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<GameLoaderStart> instance;

    eng::Routine LoadYourAsyncScene(std::string sceneName);
    void LoadSceneMenu();
    void LoadSceneLoading();
    void LoadScene(std::string sceneName);
    void MenuScene() {}

private:
    void OnStart() override;
    void OnDestroy() override;
    eng::Routine Splash();
};

} // namespace game
