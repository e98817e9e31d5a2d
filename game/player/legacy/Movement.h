/*
 * Fills in the hooks this hero gets from LegacyMovement: how the melee animation plays, three row
 * counts, and a jump timer that starts at `JumpCD`.
 */
#pragma once
#include "game/player/legacy/LegacyMovement.h"

namespace eng {
class TypeRegistry;
}

class AnimGiroControl;

// The hero of the base chapter of the older game.
class Movement final : public LegacyMovement {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<AnimGiroControl> animGiroControl;

private:
    void PlayMeleeAnimation() override;
    [[nodiscard]] size_t MeleeRowCount() const override { return 9; }
    [[nodiscard]] size_t FartRowCount() const override { return 8; }
    [[nodiscard]] size_t ExplosionRowCount() const override { return 11; }
    [[nodiscard]] float StartJumpTimer() const override { return JumpCD; }
};
