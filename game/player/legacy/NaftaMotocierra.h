#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/MovementMotocierra.h"

namespace eng {
class TypeRegistry;
}

// A fuel can of the chainsaw chapter: two more cuts.
class NaftaMotocierra final : public LegacyPickup<MovementMotocierra> {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void Apply(MovementMotocierra& hero) override { hero.nafta += 2.f; }
};
