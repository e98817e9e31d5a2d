#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace eng {
class Collider;
class TypeRegistry;
} // namespace eng
class Level17Controller;

// A tree that the chainsaw fells: it leaves a sheaf of wheat tossed into the air and is counted by the
// level's mission each time it is cut.
class Tree final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kWheatLifetime = 5.f;   // s

    // scene data
    eng::Ref<::Level17Controller> Level17Controller;   // the level's mission, told of every cut
    eng::Prefab WheatPrefab;
    float randomForce = 5.f;            // N s, the sideways-and-up toss
    float upwardForce = 2.f;            // N s, straight up on top of it

    // from the first frame
    eng::Ref<eng::Collider> col;
    eng::vec3 center{0.f};              // the centre of its collider

    void DestroyTree();   // the chainsaw's receiver operation

private:
    void OnStart() override;
};
