#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/Movement.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// Money lying about in the base chapter.
class plataComponentes final : public LegacyPickup<Movement> {
public:
    static void Register(eng::TypeRegistry& registry);

    float cantidad = 0.f;                 // money value
    eng::Ref<eng::AudioSource> caChing;

private:
    void Apply(Movement& hero) override;
};
