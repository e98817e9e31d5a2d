#pragma once
#include "game/player/legacy/LegacyHatMovement.h"

namespace eng {
class TypeRegistry;
}

class ControllerSpinMotoAnimacion;

// The hero of the chainsaw chapter of the older game: hat throw, a three-step melee animation and the
// chainsaw cut paid with fuel.
class MovementMotocierra final : public LegacyHatMovement {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::ObjectRef obj;                          // the model that carries the animation relay
    eng::Ref<ControllerSpinMotoAnimacion> anims;   // fetched on start
    int NoOfAttack = 1;                 // the next attack animation, 1 to 3
    float nafta = 0.f;                  // chainsaw fuel units
    eng::Ref<eng::AudioSource> motocierra;

    void Skill4();

private:
    void OnStart() override;
    void PlayMeleeAnimation() override;
    [[nodiscard]] size_t MeleeRowCount() const override { return 18; }
    [[nodiscard]] size_t FartRowCount() const override { return 16; }
    [[nodiscard]] size_t ExplosionRowCount() const override { return 21; }
};
