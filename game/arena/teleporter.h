#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class Transform;
class TypeRegistry;
} // namespace eng

// A portal: whoever carries the player's tag (the human or a bot) and walks in comes out at Target. In
// the story level with waves it also tells the level which wave that side starts.
class teleporter final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> sonidoTp;
    eng::Ref<eng::Transform> Target;
    int TargetWave = 0;
    eng::ObjectRef Level13Controller;   // the wave level's controller, reached by its registered name

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
