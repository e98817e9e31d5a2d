/*
 * Drives the chainsaw hero's animations through a relay found on `obj` at start, and spends fuel
 * on an area hit. A missing relay costs only the animations: the combo still advances, and the
 * chainsaw still hits and burns fuel.
 */
#include "game/player/legacy/MovementMotocierra.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/PauseMenu.h"
#include "game/player/ControllerSpinMotoAnimacion.h"
#include "game/player/DamageTargets.h"

namespace {
constexpr float kChainsawRadius = 9.5f;   // m
} // namespace

void MovementMotocierra::OnStart() {
    anims = obj ? obj->GetComponent<ControllerSpinMotoAnimacion>() : eng::Ref<ControllerSpinMotoAnimacion>{};
    if (!anims) eng::Log::Warning("MovementMotocierra on ", gameObject().Path(), ": no animation relay on obj");
    // This override hides the base start, so it has to be called by hand.
    LegacyHatMovement::OnStart();
}

void MovementMotocierra::PlayMeleeAnimation() {
    if (NoOfAttack < 1 || NoOfAttack > 3) return;   // a scene value outside the combo plays nothing
    if (auto* relay = anims.Get()) {
        if (NoOfAttack == 1) relay->AnimationAttack1();
        else if (NoOfAttack == 2) relay->AnimationAttack2();
        else relay->AnimationAttack3();
    }
    // Steps 1 to 2, 2 to 3, and 3 back to 1 (3 % 3 + 1).
    NoOfAttack = NoOfAttack % 3 + 1;
}

void MovementMotocierra::Skill4() {
    // A cut needs a whole unit: at 0.5 nothing happens, so paying for it can't take the fuel below
    // zero.
    if (PauseMenu::gameIsPaused || nafta < 1.f) return;
    PlaySound(motocierra);
    DamageDispatch::HitAround(world(), transform().Position(), kChainsawRadius, damage_targets::OlderChainsaw, {});
    if (auto* relay = anims.Get()) relay->AnimacionMoto();
    nafta -= 1.f;
}

void MovementMotocierra::Register(eng::TypeRegistry& registry) {
    LegacyHatMovement::Shared(LegacyMovement::Shared(registry.Add<MovementMotocierra>("MovementMotocierra")))
        .Field("obj", &MovementMotocierra::obj)
        .Field("NoOfAttack", &MovementMotocierra::NoOfAttack)
        .Field("nafta", &MovementMotocierra::nafta)
        .Field("motocierra", &MovementMotocierra::motocierra)
        .Method("Skill4", &MovementMotocierra::Skill4);
}
