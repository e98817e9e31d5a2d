#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class TypeRegistry;
} // namespace eng
class EnemyBomb;

// The level-7 bomber: every few seconds it sets off a batch of the level's bombs drawn at random among
// those not yet set off, and starts over with the whole list once every bomb has gone.
class BombActivation final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    std::vector<eng::Ref<EnemyBomb>> EnemyBombList;
    float explodeInterval = 2.f;   // s between batches
    int maxPerBatch = 5;

    bool isRunning = false;
    eng::Ref<eng::Animator> animator;   // own or in the children, from the first frame

    void StartBombSequence();

private:
    void OnStart() override;
    eng::Routine Batches();
};
