/*
 * Supplies this grunt's own attack delay, level-restarting strike and animation choice.
 */
#include "game/enemies/legacy/Enemy.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {
constexpr double kBlindToAttack = 4.0;   // s after the start before the attack range is measured
} // namespace

void Enemy::OnStart() { startedAt_ = world().time().time; }

// A grunt started at 10 s senses no attack range until 14 s, so a player close by at the start
// does not restart the level at once.
bool Enemy::SensesAttackRange() const { return world().time().time - startedAt_ >= kBlindToAttack; }

void Enemy::Strike() { world().LoadScene("Level1"); }

void Enemy::Animate() {
    const bool s = playerInSightRange, a = playerInAttackRange, l = health > 0.f, t = stuneado;
    if (s && l && !t) PlayState("CaminarNPC");
    if (!s && l && !t) PlayState("New State");
    if (s && !a && !l) PlayState("Muerte");
    if (s && l && t) PlayState("pedoAnimacion");
}

void Enemy::Register(eng::TypeRegistry& registry) {
    LegacyGrunt::Shared(registry.Add<Enemy>("Enemy"));
}
