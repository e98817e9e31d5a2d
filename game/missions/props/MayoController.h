#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// A jar of mayonnaise that the player carries to the bouncer.
class MayoController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> agarrar;   // scene data; played on the jar itself

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool claimed = false;
};
