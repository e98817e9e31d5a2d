#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}
class SpawnerEnemy;
class spawnerBazooka;

// The exit of a survival level: once every listed spawner has sent its last enemy and seen it gone, the
// next scene loads 3 s later.
class SurvivalChanger final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr float kExitDelay = 3.f;   // s of game time

    // scene data; an empty list counts as cleared
    std::vector<eng::Ref<spawnerBazooka>> SpawnerBazookaArray;
    std::vector<eng::Ref<SpawnerEnemy>> SpawnerEnemyArray;

    [[nodiscard]] bool AllCleared() const;

private:
    void OnUpdate() override;
    eng::Routine Exit();

    bool leaving = false;   // the wait has started: it starts once
};
