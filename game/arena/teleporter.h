#pragma once
#include "engine/core/Component.h"

namespace eng {
class AudioSource;
class Collider;
class Transform;
class TypeRegistry;
} // namespace eng
class Level13Controller;

// A portal: whoever carries the player's tag (the human or a bot) and walks in comes out at Target. In
// the story level with waves it also tells the level which wave that side starts.
class teleporter final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> sonidoTp;
    eng::Ref<eng::Transform> Target;
    int TargetWave = 0;
    eng::Ref<::Level13Controller> Level13Controller;   // set only on the portals of the wave level

private:
    void OnTriggerEnter(eng::Collider& other) override;
};
