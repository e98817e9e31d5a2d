#pragma once
#include "game/player/legacy/LegacyPickup.h"
#include "game/player/legacy/Movement.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng

// The key of the base chapter; the older door reads `llave`.
class LlaveControlador final : public LegacyPickup<Movement> {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> llaveRuido;

private:
    void Apply(Movement& hero) override;
};
