#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

// The police grunt of the hat chapter that leaves a medkit when it dies.
class PoliMedikitSombrero final : public LegacyKickGrunt {
public:
    eng::Prefab Medikit;

protected:
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementSombrero; }
    void DropOnDeath() override { Spawn(Medikit); }
};
