#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

namespace eng {
class TypeRegistry;
}

// The police grunt of the hat chapter that leaves a medkit when it dies.
class PoliMedikitSombrero final : public LegacyKickGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Prefab Medikit;

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementSombrero; }
    void DropOnDeath() override { Spawn(Medikit); }
};
