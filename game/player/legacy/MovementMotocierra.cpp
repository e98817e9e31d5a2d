#include "game/player/legacy/MovementMotocierra.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/PauseMenu.h"

namespace {
constexpr float kChainsawRadius = 9.5f;   // m
constexpr std::array<LegacyTargetRow, 3> kChainsawRows{{
    {"PoliScriptMoto", "DestroyByChain", LegacyRowArg::None},
    {"BazookaEnemyMotocierra", "DestroyByChain", LegacyRowArg::None},
    {"EnemyChainsaw", "DestroyByChain", LegacyRowArg::None},
}};
} // namespace

void MovementMotocierra::OnStart() {
    // The relay lives with the melee combo; it is reached by its registered name.
    anims.Reset();
    if (auto* model = obj.Get())
        for (auto& c : model->Components())
            if (c->TypeName() == "ControllerSpinMotoAnimacion") {
                anims = eng::Ref<eng::Component>(c.get());
                break;
            }
    if (!anims) eng::Log::Warning("MovementMotocierra on ", gameObject().Path(), ": no animation relay on obj");
    LegacyHatMovement::OnStart();
}

void MovementMotocierra::PlayMeleeAnimation() {
    static constexpr const char* kAttacks[3] = {"AnimationAttack1", "AnimationAttack2", "AnimationAttack3"};
    if (NoOfAttack < 1 || NoOfAttack > 3) return;   // a scene value outside the combo plays nothing
    Relay(kAttacks[NoOfAttack - 1]);
    NoOfAttack = NoOfAttack % 3 + 1;
}

void MovementMotocierra::Skill4() {
    if (PauseMenu::gameIsPaused || nafta < 1.f) return;
    PlaySound(motocierra);
    LegacyCalls::HitAround(world(), transform().Position(), kChainsawRadius, kChainsawRows, {});
    Relay("AnimacionMoto");
    nafta -= 1.f;
}

void MovementMotocierra::Relay(const char* method) {
    if (auto* relay = anims.Get()) eng::TypeRegistry::Global().Invoke(*relay, method);
}
