#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// A key lying in a level: the player who drives over it carries it, and doors open for him.
class KeyController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> ClaimKeyAS;   // scene data

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool claimed = false;
};
