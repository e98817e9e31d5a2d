#pragma once
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace eng {
class Collider;
class ImpulseSource;
class TypeRegistry;
} // namespace eng

// The thrown bomb: goes off on its first contact with something of another side and hurts everything
// within 14 m of it.
class Bomb : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    static constexpr float kBlastRadius = 14.f;   // m

    eng::Ref<eng::ImpulseSource> ImpulseSource;
    int ExplosionDamage = 25;
    int PvpExplosionDamage = 25;
    eng::Prefab explosionEffect;
    int UpgradeValue = 0;                         // damage per upgrade level
    int DamageBonus = 0;
    eng::Prefab BombSFX;                          // a sound object, created so it outlives the bomb
    bool isPvp = false;

    void Init(bool IsPvp) { isPvp = IsPvp; }
    void Explode();
    void DaniarExplosion(int damage);

protected:
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    bool exploded = false;
};
