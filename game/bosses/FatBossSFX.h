#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The level-2 boss's leap sounds, played by the model's animation events.
class FatBossSFX final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::AudioSource> JumpStartSFX, JumpSoundSFX, JumpEndSFX;

    void PlayJumpStartSFX();
    void PlayJumpSoundSFX();
    void PlayJumpEndSFX();
};
