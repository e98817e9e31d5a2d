#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/Movement.h"

namespace eng {
class TypeRegistry;
}

// A medikit of the base chapter: health back to 100, whatever it was.
class Medikit final : public LegacyPickup<Movement> {
public:
    static void Register(eng::TypeRegistry& registry);

private:
    void Apply(Movement& hero) override { hero.health = 100.f; }
};
