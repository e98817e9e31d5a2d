/*
 * Adjusts the shared grunt through small overrides that the base class consults, and forwards hits
 * and stuns to inherited methods.
 */
#pragma once
#include "game/enemies/legacy/LegacyGrunt.h"

namespace eng {
class TypeRegistry;
}

// The oldest grunt: it does not hurt; reaching the player restarts the first level.
class Enemy final : public LegacyGrunt {
public:
    static void Register(eng::TypeRegistry& registry);

    Enemy() { health = 100.f; }

    void TakeDamageByHit(int damage) { LoseHealthByHit(float(damage)); }
    void StunByPedo() { changeTime(); }

protected:
    void OnStart() override;
    void Strike() override;
    void Animate() override;
    [[nodiscard]] float StunEndSpeed() const override { return 7.f; }
    [[nodiscard]] float HitDeathDelay() const override { return 10.f; }
    [[nodiscard]] bool SensesAttackRange() const override;
    // Lets the strike go ahead without the health condition.
    [[nodiscard]] bool AttackNeedsHealth() const override { return false; }

private:
    // World time in seconds at OnStart, from which SensesAttackRange measures its delay.
    double startedAt_ = 0.0;
};
