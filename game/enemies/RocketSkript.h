#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
}

// An enemy rocket of fixed damage: explodes on the player, vanishes on shootable things, flies through
// anything else.
class RocketSkript final : public eng::Component {
public:
    eng::Prefab explosionEffect;
    eng::Ref<eng::AudioSource> explosion;   // a child of the rocket

private:
    void OnTriggerEnter(eng::Collider& other) override;

    bool spent = false;
};
