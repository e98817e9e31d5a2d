#pragma once
#include <vector>

#include "game/missions/BossLevelEnd.h"

namespace eng {
class TypeRegistry;
}
class SpawnerEnemy;

// Level 11: the hat aficionado's street. His death wins the bladed hat; the soldiers' spawners stop for
// good at the win so that nobody new comes in during the end.
class Level11Controller final : public BossLevelEnd {
public:
    static void Register(eng::TypeRegistry& registry);
    static constexpr int kLevel = 11;
    static constexpr const char* kObjective = "You've messed with the wrong person. Knock him out!";

    std::vector<eng::Ref<SpawnerEnemy>> SpawnerEnemyArray;   // scene data

private:
    [[nodiscard]] Level ThisLevel() const override;
    void UnlockReward() override;
    void OnWinning() override;
};
