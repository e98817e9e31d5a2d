#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// Sounds of the older hero's clicks: a ring on every left click, a woosh on right clicks at most every
// `time` seconds.
class Ringer final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> someSound, Woosh;
    float time = 2.f, timer = 2.f;   // s

private:
    void OnStart() override;
    void OnUpdate() override;
};
