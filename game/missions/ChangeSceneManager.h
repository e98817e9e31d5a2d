#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

// The scene's changer: every button and script that moves on or starts over asks it. A build index whose
// scene has no file yet is refused with a log line, and the current scene stays.
class ChangeSceneManager final : public eng::Component {
public:
    static eng::Ref<ChangeSceneManager> Instance;   // the latest scene's, taken when created
    static void Register(eng::TypeRegistry& registry);

    int CurrentSceneIndex = 0;                     // build index of the active scene, from the first frame

    // Each returns false, changing nothing, when the scene cannot be loaded.
    bool LoadNextScene();
    bool ReloadScene();
    bool LoadScene(int buildIndex);

private:
    void OnCreate() override;
    void OnStart() override;
};
