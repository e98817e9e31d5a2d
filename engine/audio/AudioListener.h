#pragma once
#include "engine/core/Component.h"

namespace eng {

// The ears of the scene. Its global volume (0..1) scales every sound of the current world.
class AudioListener final : public Component {
public:
    [[nodiscard]] static float Volume();
    static void SetVolume(float volume);
};

} // namespace eng
