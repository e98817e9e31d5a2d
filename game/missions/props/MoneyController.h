#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng

// Money in a level: counted on the player's level purse and paid into the wallet as whole coins.
class MoneyController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    float Amount = 0.f;
    eng::Ref<eng::AudioSource> MoneyClaimAS;

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool claimed = false;
};
