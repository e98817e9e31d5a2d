#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The fallen pillar: its fall animation ends on a thud.
class PillarBridge final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> CollideSFX, FallSFX;   // scene data

    void PlayCollideSFX();   // the fall animation's event
};
