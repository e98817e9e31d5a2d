#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng
class LevelTutorController;

// The tutorial's hamburger: eating it hands the player the fart, and it is gone.
class Hamburger final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<LevelTutorController> levelTutorController;
    eng::Ref<eng::AudioSource> HamBugerAS;

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool eaten = false;   // two colliders of the player in one step eat it once
};
