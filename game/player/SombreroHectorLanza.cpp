/*
 * Flies a projectile through its life: OnStart settles the damage numbers, then each unfrozen
 * OnUpdate ages it, hurts what is near and, once returning, steers it to its owner. InitReturn
 * starts a countdown that ends in StartReturn, which opens a second flight with its own damage
 * value and an emptied hit list. The two time stop events freeze and release the body, the
 * animator and both timers together through isTimeStopped. Physics carries the outward flight,
 * while the way back is moved by hand.
 */
#include "game/player/SombreroHectorLanza.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/DamageTargets.h"
#include "game/player/EquipmentUpgrade.h"
#include "game/player/PvpTimeStopController.h"

namespace {
// These strings are the lookup keys passed to EquipmentUpgrade::Multiplier, so a changed spelling
// here loses the upgrade bonus.
const char* UpgradeName(ProjectileType type) {
    switch (type) {
    case ProjectileType::PistolBullet: return "Pistol";
    case ProjectileType::Hat: return "Bladed Hat";
    case ProjectileType::Chainsaw: return "Chainsaw";
    case ProjectileType::MinigunBullet: return "Minigun";
    }
    return "";
}
} // namespace

void SombreroHectorLanza::OnCreate() {
    // The handlers capture this and the events are static, so they outlive the projectile;
    // OnDestroy has to drop both subscriptions.
    stopStart = PvpTimeStopController::OnTimeStopStart.Subscribe([this](eng::ObjectRef) { TimeStopStart(); });
    stopEnd = PvpTimeStopController::OnTimeStopEnd.Subscribe([this] { TimeStopEnd(); });
}

void SombreroHectorLanza::OnDestroy() {
    stopStart.Reset();
    stopEnd.Reset();
}

void SombreroHectorLanza::OnStart() {
    if (!rb) rb = GetComponent<eng::Rigidbody>();
    if (!animator) animator = GetComponentInChildren<eng::Animator>();
    DamageBonus = 0;
    // With UpgradeValue 5 and a multiplier of 3 the bonus is 15, so a Damage of 17 becomes 32.
    // Without a multiplier the bonus stays 0.
    if (auto level = EquipmentUpgrade::Multiplier(UpgradeName(ProjectileType))) DamageBonus = UpgradeValue * *level;
    Damage += DamageBonus;
    ReturnDamage += DamageBonus;
    // The PvP values replace the sums above, so upgrades do not count there. isPvp is read only
    // here, which means Init must be called before the first frame.
    if (isPvp) {
        Damage = PvpDamage;
        ReturnDamage = PvpReturnDamage;
    }
}

void SombreroHectorLanza::OnUpdate() {
    if (isTimeStopped) return;
    const float dt = world().time().deltaTime;
    // The way back uses up the same lifetime: with lifeTime 3 and a return after 1 s, 2 s remain,
    // enough for 50 m at 25 m/s.
    lifeTimer += dt;
    if (lifeTimer >= lifeTime) {
        world().Destroy(Object());
        return;
    }
    DamagePass();
    // A bullet ends at its first blood, but only after the whole pass, so every collider in reach
    // that frame has been handled. Other projectiles fly on.
    if (madeBlood && IsBullet) {
        world().Destroy(Object());
        return;
    }
    if (!returning) return;
    // The owner can vanish during the flight; without a target to reach, the projectile is
    // removed.
    if (!owner) {
        world().Destroy(Object());
        return;
    }
    const eng::vec3 target = owner->Position();
    transform().SetPosition(eng::math::MoveTowards(transform().Position(), target, returnSpeed * dt));
    // Looking at a point it already stands on would give no direction, so the turn is skipped
    // there.
    if (glm::length(target - transform().Position()) > 1e-5f) transform().LookAt(target);
    if (glm::length(target - transform().Position()) < 0.5f) world().Destroy(Object());
}

void SombreroHectorLanza::DamagePass() {
    const int ownLayer = gameObject().Layer();
    for (auto& collider : DamageDispatch::Overlap(world(), transform().Position(), kHitRadius)) {
        // The layer test spares everything on the projectile's own layer, including the projectile
        // itself.
        if (!collider || collider->gameObject().Layer() == ownLayer || AlreadyHit(*collider)) continue;
        // Only colliders that took damage are remembered; one that refused it is tried again next
        // frame.
        if (TryDoDamage(*collider)) damagedTargets.push_back(collider);
    }
}

bool SombreroHectorLanza::AlreadyHit(const eng::Collider& collider) const {
    for (auto& hit : damagedTargets)
        if (hit.Get() == &collider) return true;
    return false;
}

bool SombreroHectorLanza::TryDoDamage(eng::Collider& collider) {
    eng::GameObject& target = collider.gameObject();
    DamageArgs args;
    args.amount = float(returning ? ReturnDamage : Damage);
    args.fromPlayer = eng::Layers::LayerToName(gameObject().Layer()) == "Team1";
    bool hit = false;
    // The loop does not stop at the first success: one target may match several rows and takes the
    // damage of each.
    for (const DamageTarget& row : damage_targets::Projectile) {
        if (row.then == DamageThen::ChainsawDiscOnly) {
            // Since this does not set hit, a target matched by this row alone stays off the hit
            // list and is struck again every frame.
            if (IsChainSawProjectile) DamageDispatch::Apply(target, row, args);   // not a hit
            continue;
        }
        if (!DamageDispatch::Apply(target, row, args)) continue;
        hit = true;
        if (row.then == DamageThen::Blood) {
            if (sangre) world().Instantiate(sangre, transform().Position(), transform().Rotation());
            // Set even when no blood prefab is assigned, because OnUpdate relies on it to end
            // bullets.
            madeBlood = true;
        }
    }
    if (hit && golpe) golpe->Play();
    return hit;
}

void SombreroHectorLanza::InitReturn(eng::Ref<eng::Transform> ownerTransform, float delay) {
    owner = ownerTransform;
    StartRoutine(ReturnCountdown(delay));
}

eng::Routine SombreroHectorLanza::ReturnCountdown(float delay) {
    // Counts only unfrozen frames, so a time stop postpones the return by its own length. A delay
    // of 0 skips the loop and returns at once.
    float flown = 0.f;
    while (flown < delay) {
        co_await eng::NextFrame{};
        if (!isTimeStopped) flown += world().time().deltaTime;
    }
    StartReturn();
}

void SombreroHectorLanza::StartReturn() {
    returning = true;
    // From here on OnTriggerEnter ignores contacts, so scenery cannot destroy the projectile on
    // its way back.
    CanReturn = true;
    damagedTargets.clear();   // a target can be hit again on the way back
    if (rb) {
        // Leftover velocity or gravity would fight the position steps that OnUpdate now makes.
        rb->SetVelocity(eng::vec3(0.f));
        rb->useGravity = false;
    }
}

void SombreroHectorLanza::OnTriggerEnter(eng::Collider& other) {
    if (CanReturn) return;
    const eng::GameObject& o = other.gameObject();
    const std::string& layer = eng::Layers::LayerToName(o.Layer());
    // Untagged objects count as scenery and end the flight, except those on the two named layers.
    if (o.CompareTag("Untagged") && layer != "Player" && layer != "InteractableBox") world().Destroy(Object());
}

void SombreroHectorLanza::TimeStopStart() {
    if (isTimeStopped) return;   // a second overlapping stop must not save the frozen state over the real one
    isTimeStopped = true;
    if (rb) {
        // Velocity and gravity must be saved before the lines below overwrite them; TimeStopEnd
        // restores from these copies.
        cachedVelocity = rb->Velocity();
        cachedUseGravity = rb->useGravity;
        rb->SetVelocity(eng::vec3(0.f));
        rb->useGravity = false;
        rb->isKinematic = true;
    }
    if (animator) animator->speed = 0.f;
}

void SombreroHectorLanza::TimeStopEnd() {
    if (!isTimeStopped) return;   // not frozen: the cached motion is not ours to restore
    isTimeStopped = false;
    if (rb) {
        // The body leaves kinematic mode first, so the restored velocity goes to a body that
        // physics moves again.
        rb->isKinematic = false;
        rb->SetVelocity(cachedVelocity);
        rb->useGravity = cachedUseGravity;
    }
    if (animator) animator->speed = 1.f;
}

void SombreroHectorLanza::Register(eng::TypeRegistry& registry) {
    using S = SombreroHectorLanza;
    registry.Add<S>("SombreroHectorLanza")
        .Field("CanReturn", &S::CanReturn)
        .Field("IsBullet", &S::IsBullet)
        .Field("golpe", &S::golpe)
        .Field("sangre", &S::sangre)
        .Field("Damage", &S::Damage)
        .Field("PvpDamage", &S::PvpDamage)
        .Field("ReturnDamage", &S::ReturnDamage)
        .Field("PvpReturnDamage", &S::PvpReturnDamage)
        .Field("returnSpeed", &S::returnSpeed)
        .Field("UpgradeValue", &S::UpgradeValue)
        .Field("DamageBonus", &S::DamageBonus)
        .Field("ProjectileType", &S::ProjectileType)
        .Field("IsChainSawProjectile", &S::IsChainSawProjectile)
        .Field("lifeTime", &S::lifeTime)
        .Field("lifeTimer", &S::lifeTimer)
        .Field("isPvp", &S::isPvp)
        .Field("isTimeStopped", &S::isTimeStopped)
        .Field("returning", &S::returning)
        .Field("owner", &S::owner)
        .Method("Init", &S::Init)
        .Method("StartReturn", &S::StartReturn);
}
