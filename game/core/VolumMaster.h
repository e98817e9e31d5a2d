#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
class Slider;
}

// The older layer's volume slider: the global listener volume, kept under "musicVolume".
class VolumMaster final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::Slider> volumeSlider;   // scene data

    void ChangeVolume();
    void Save();

private:
    void OnStart() override;
};
