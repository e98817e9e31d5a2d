#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/Movement.h"

// A medikit of the base chapter: health back to 100, whatever it was.
class Medikit final : public LegacyPickup<Movement> {
private:
    void Apply(Movement& hero) override { hero.health = 100.f; }
};
