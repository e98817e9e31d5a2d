#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/Movement.h"

namespace eng {
class AudioSource;
}

// Money lying about in the base chapter.
class plataComponentes final : public LegacyPickup<Movement> {
public:
    float cantidad = 0.f;                 // money value
    eng::Ref<eng::AudioSource> caChing;

private:
    void Apply(Movement& hero) override;
};
