#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class TypeRegistry;
}
class Level14Controller;

// A wall that explosions bring down, each one counted by the level's mission; a red button brings it
// down later and uncounted, even a wall that no bomb can break.
class BreakableWall final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Prefab ExplodeFX;
    eng::Ref<::Level14Controller> Level14Controller;   // the level's mission, told of every wall blown up
    eng::Prefab BrickPrefab;
    bool CantDestroyByBomb = false;
    float DestroyDelayTime = 2.f;       // s, for the red button's demolition

    void ExplodeWall();   // the explosions' receiver operation
    void Destroy();       // the red button's delayed demolition

private:
    eng::Routine DestroyLater();
    void Demolish();
};
