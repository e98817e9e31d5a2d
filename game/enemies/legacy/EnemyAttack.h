#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

namespace eng {
class TypeRegistry;
}

// The base chapter's grunt that patrols around where it was placed and leaves money when it dies.
class EnemyAttack final : public LegacyKickGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab plata;                      // the money drop
    float WalkPointRayCastDistance = 2.f;   // m of the ground probe below a walk point
    eng::vec3 startWalkPoint{0.f};          // the position at creation

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::Movement; }
    void OnCreate() override;
    void Patrol() override;
    void Animate() override;
    void DropOnDeath() override { Spawn(plata); }
};
