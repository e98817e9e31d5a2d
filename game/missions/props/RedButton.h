#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class AudioSource;
class Rigidbody;
class TypeRegistry;
} // namespace eng
class BreakableWall;

// A big red button the player drives onto: it sinks under him and, half a second later, blows up a
// building with its sniper and brings down its walls.
class RedButton final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kDemolitionDelay = 0.5f;   // s

    // scene data
    eng::ObjectRef Building, Sniper;
    std::vector<eng::Ref<BreakableWall>> BreakableWalls;
    eng::Prefab ExplodeFX;
    eng::Ref<eng::Transform> ExplodePos;
    eng::Ref<eng::AudioSource> PressSFX, ExplodeSFX;

    bool HadActivated = false;
    eng::Ref<eng::Rigidbody> rb;   // own, from the first frame

    void Press();   // the player's body ran into it

private:
    void OnStart() override;
    eng::Routine Demolition();
};
