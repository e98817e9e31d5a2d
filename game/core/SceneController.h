#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class TypeRegistry;
}

// Per-scene registry of the main player; each scene's copy takes over Instance.
class SceneController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static eng::Ref<SceneController> Instance;
    static eng::Event<> OnMainPlayerReady;

    eng::ObjectRef mainPlayer;   // scene data, or set later by whoever spawns the player

    [[nodiscard]] eng::ObjectRef GetMainPlayer() const { return mainPlayer; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    bool announced = false;
};
