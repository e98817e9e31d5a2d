#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/MovementSombrero.h"

namespace eng {
class TypeRegistry;
}

// A medikit of the hat chapter: health back to 100, whatever it was.
class medikitSoMBRERO final : public LegacyPickup<MovementSombrero> {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void Apply(MovementSombrero& hero) override { hero.health = 100.f; }
};
