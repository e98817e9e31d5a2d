#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The garlic the bouncer wants: the player who rolls over it carries it from then on.
class AjoController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> agarrar;

private:
    void OnTriggerEnter(eng::Collider& other) override;
    bool claimed = false;
};
