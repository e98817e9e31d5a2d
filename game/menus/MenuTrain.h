#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
}

// The train of the menu's backdrop: its sound, played by an event of the menu scene's animation.
class MenuTrain final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::AudioSource> TrainSFX;

    void PlayTrainSFX();
};
