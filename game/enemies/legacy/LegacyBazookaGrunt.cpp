/*
 * Fires a projectile template as a physical shot and picks the bazooka animations from the flags
 * OnUpdate has just set.
 */
#include "game/enemies/legacy/LegacyBazookaGrunt.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace {
constexpr float kForwardImpulse = 32.f;
constexpr float kUpImpulse = 2.f;
} // namespace

void LegacyBazookaGrunt::Strike() {
    auto shot = world().Instantiate(projectile, transform().Position(), eng::quat(1.f, 0.f, 0.f, 0.f));
    if (auto* o = shot.Get()) {
        // Attack has just turned the body with LookAt, so this impulse along its own axes sends
        // the shot towards the player, slightly raised.
        if (auto* body = o->GetComponent<eng::Rigidbody>().Get())
            body->AddForce(transform().Forward() * kForwardImpulse + transform().Up() * kUpImpulse, eng::ForceMode::Impulse);
        else eng::Log::Warning(TypeName(), " on ", gameObject().Path(), ": the projectile has no rigid body, it stays put");
    }
    Play(disparo);
}

void LegacyBazookaGrunt::Animate() {
    const bool s = playerInSightRange, a = playerInAttackRange, l = health > 0.f, t = stuneado;
    if (s && !a && l && !t) PlayState("bazokaenemyan2");
    // Equal flags mean neither sphere or both, so this state also plays while attacking.
    if (l && !t && s == a) PlayState("New State");
    if (!l) PlayState("muerteBazooka");
    if (s && l && t) PlayState("pedoBazooka");
}
