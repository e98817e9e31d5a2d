#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/MovementMotocierra.h"

namespace eng {
class TypeRegistry;
}

// A medikit of the chainsaw chapter: health back to 100, whatever it was.
class MedikitMotocierra final : public LegacyPickup<MovementMotocierra> {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void Apply(MovementMotocierra& hero) override { hero.health = 100.f; }
};
