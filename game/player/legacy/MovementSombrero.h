#pragma once
#include "game/player/legacy/LegacyHatMovement.h"

namespace eng {
class TypeRegistry;
}

class AnimGiroControl;

// The hero of the hat chapter of the older game: the base controller plus the hat throw.
class MovementSombrero final : public LegacyHatMovement {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<AnimGiroControl> animGiroControl;

private:
    void PlayMeleeAnimation() override;
    [[nodiscard]] size_t MeleeRowCount() const override { return 13; }
    [[nodiscard]] size_t FartRowCount() const override { return 11; }
    [[nodiscard]] size_t ExplosionRowCount() const override { return 16; }
};
