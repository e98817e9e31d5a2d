#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "game/player/ProjectileType.h"

namespace eng {
class Animator;
class AudioSource;
class Collider;
class Rigidbody;
class Transform;
class TypeRegistry;
} // namespace eng

// The one damaging projectile of the player, the bots and the bus: pistol and minigun bullets, the
// bladed hat (which flies back to its owner) and the chainsaw discs. Every frame it is alive and not
// frozen it hurts what lies within 1 m of it, each collider once per flight.
class SombreroHectorLanza : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // template data
    bool CanReturn = false;
    bool IsBullet = false;
    eng::Ref<eng::AudioSource> golpe;
    eng::Prefab sangre;
    int Damage = 17;
    int PvpDamage = 17;
    int ReturnDamage = 17;
    int PvpReturnDamage = 17;
    float returnSpeed = 25.f;                 // m/s back to the owner
    int UpgradeValue = 0;                     // damage per upgrade level
    int DamageBonus = 0;
    ::ProjectileType ProjectileType = ::ProjectileType::PistolBullet;
    bool IsChainSawProjectile = false;
    float lifeTime = 3.f;                     // s of unfrozen time

    // runtime state
    std::vector<eng::Ref<eng::Collider>> damagedTargets;
    eng::Ref<eng::Transform> owner;
    bool returning = false;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::Animator> animator;
    bool isPvp = false;
    bool isTimeStopped = false;
    eng::vec3 cachedVelocity{0.f};
    bool cachedUseGravity = true;
    float lifeTimer = 0.f;

    static constexpr float kHitRadius = 1.f;  // m

    void Init(bool IsPvp) { isPvp = IsPvp; }
    void InitReturn(eng::Ref<eng::Transform> ownerTransform, float delay);
    void StartReturn();
    // The projectile list on one collider; true when a receiver took damage.
    bool TryDoDamage(eng::Collider& collider);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    void TimeStopStart();
    void TimeStopEnd();
    void DamagePass();
    [[nodiscard]] bool AlreadyHit(const eng::Collider& collider) const;
    eng::Routine ReturnCountdown(float delay);

    bool madeBlood = false;
    eng::Subscription stopStart, stopEnd;
};
