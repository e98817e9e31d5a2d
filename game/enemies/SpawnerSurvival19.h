#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}
class UltimateEnemy;

// Thirteen pre-placed melee soldiers woken one after another: each death wakes the next in the row.
class SpawnerSurvival19 final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data: the soldiers' objects, in waking order
    eng::ObjectRef obj1, obj2, obj3, obj4, obj5, obj6, obj7, obj8, obj9, obj10, obj11, obj12, obj13;

    // the soldiers, fetched from those objects on the first frame
    eng::Ref<UltimateEnemy> enemy1, enemy2, enemy3, enemy4, enemy5, enemy6, enemy7, enemy8, enemy9, enemy10, enemy11,
        enemy12, enemy13;

private:
    void OnStart() override;
    void OnUpdate() override;
};
