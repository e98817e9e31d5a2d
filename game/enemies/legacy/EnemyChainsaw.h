/*
 * Adapts the shared kicking grunt to one chapter through overrides: another hero to hurt, its own
 * animation names, its own deaths, and 100 health set at construction.
 */
#pragma once
#include "game/enemies/legacy/LegacyKickGrunt.h"

namespace eng {
class TypeRegistry;
}

// The chainsaw chapter's standing grunt: it never patrols and always leaves its fuel can.
class EnemyChainsaw final : public LegacyKickGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Ref<eng::AudioSource> muerteMotocierraSonido;   // played when cut in two

    EnemyChainsaw() { health = 100.f; }

    void DestroyEnemy() override;
    void DestroyEnemyByHit() override;
    void DestroyByChain();

protected:
    void Patrol() override {}
    // Replaces the 8 of LegacyKickGrunt as the agent speed set when a stun ends.
    [[nodiscard]] float StunEndSpeed() const override { return 7.f; }
    [[nodiscard]] LegacyHero Hero() const override { return LegacyHero::MovementMotocierra; }
    [[nodiscard]] const char* KickState() const override { return "EnemyCHainsawPatada2"; }
    [[nodiscard]] const char* WalkState() const override { return "EnemyChainsawCamina2"; }
    [[nodiscard]] const char* StunState() const override { return "EnemyChainsawPedo2"; }
    // With nullptr, Animate leaves the current animation alone at zero health.
    [[nodiscard]] const char* DeathState() const override { return nullptr; }
    void DropOnDeath() override;
};
