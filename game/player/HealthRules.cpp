/*
 * Changes health fields the caller owns, writing the new value before raising the event, so a
 * listener that reads the field finds it already updated.
 */
#include "game/player/HealthRules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace {
void Tell(HealthRules::Changed& changed, float oldHealth, float newHealth) {
    if (changed.HasListeners()) changed.Raise(oldHealth, newHealth);
}
} // namespace

void HealthRules::Change(float& health, int maxHp, float delta, Changed& changed) {
    const float old = health;
    health = std::clamp(health + delta, 0.f, float(maxHp));
    // At 30 health a delta of -50 tells (30, 0), not (30, -20).
    Tell(changed, old, health);
}

void HealthRules::SetMaximum(float& health, int& maxHp, int newMax, Changed& changed, std::string_view who) {
    if (newMax <= 0) {
        eng::Log::Warning(who, ": refused a maximum health of ", newMax);
        return;
    }
    maxHp = newMax;
    health = float(newMax);
    // The previous health is not told: going from 40 to a maximum of 150 raises (150, 150).
    Tell(changed, float(newMax), float(newMax));
}

void HealthRules::Kill(float& health, Changed& changed) {
    const float old = std::trunc(health);
    health = 0.f;
    Tell(changed, old, 0.f);
}
