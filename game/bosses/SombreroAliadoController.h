#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class Collider;
class TypeRegistry;
} // namespace eng
class HatBoss;

// The hat boss's hat sent back by the player's spin: 300 off the boss it meets; anything else it flies
// through, and it goes 5 s later.
class SombreroAliadoController final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kDamage = 300.f;

    // scene data
    eng::ObjectRef obj;                   // the boss's object; found by its tag when the hat is made in play
    eng::Prefab blood;
    eng::Ref<eng::AudioSource> golpe;

    eng::Ref<HatBoss> jefe;               // taken from obj on the first frame

private:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
};
