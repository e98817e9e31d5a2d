#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng
class AutoAtaque;
class Level18Controller;

// The bus level's finish: from the first frame it watches the enemy car, and once the car is wrecked
// (no health left, or gone) it asks the level for the win every frame; the level wins once.
class CambioEscenaAutos final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::ObjectRef obj;                              // the enemy car
    eng::Ref<eng::AudioSource> bus;                  // the engine's sound, from the first frame
    eng::Ref<::Level18Controller> Level18Controller;

    eng::Ref<AutoAtaque> car;                        // taken from obj on the first frame ("auto")

private:
    void OnStart() override;
    void OnUpdate() override;

    bool watching = false;                           // a car was there to watch
};
