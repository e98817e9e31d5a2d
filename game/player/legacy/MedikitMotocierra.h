#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/MovementMotocierra.h"

// A medikit of the chainsaw chapter: health back to 100, whatever it was.
class MedikitMotocierra final : public LegacyPickup<MovementMotocierra> {
private:
    void Apply(MovementMotocierra& hero) override { hero.health = 100.f; }
};
