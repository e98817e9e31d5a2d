#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// A medkit: heals the player, or an arena bot, who touches it by 50.
class MedikitController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kHeal = 50.f;

    eng::Ref<eng::AudioSource> ClaimMedkitAS;   // scene data

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool claimed = false;
};
