/*
 * Latches that a boss was once seen, so a missing health reading means beaten afterwards but not
 * before.
 */
#include "game/bosses/SusFade.h"

#include "engine/anim/Animator.h"

void SusFade::OnCreate() { animator = GetComponentInChildren<eng::Animator>(); }

void SusFade::OnUpdate() {
    const std::optional<float> health = BossHealthNow();
    seen = seen || health.has_value();
    const bool beaten = health ? *health <= 0.f : seen;
    if (beaten && animator) animator->Play("fadeout");
}
