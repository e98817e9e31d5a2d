#pragma once
#include "engine/core/Prefab.h"
#include "game/bosses/WalkerBoss.h"

namespace eng {
class AudioSource;
class TypeRegistry;
} // namespace eng
class Level11Controller;

// The hat aficionado, level 11's boss: throws his hat and fires his pistol in turn, each at his model's
// animation event. A hat that meets the player in his spin comes back as the allied hat. His death wins
// the level.
class HatBoss final : public WalkerBoss {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    float walkPointRange = 10.f;                // m round where it stands
    eng::Prefab projectile;                     // the hat
    eng::Ref<eng::Transform> HatSpawnPos;
    eng::Prefab bala;                           // the pistol's bullet
    eng::Ref<eng::Transform> BulletSpawnPos;    // also where the hat is aimed from
    eng::Ref<eng::ParticleSystem> PistolFX;
    eng::Ref<eng::AudioSource> sombreroSon, disparo;
    eng::Ref<::Level11Controller> Level11Controller;

    // taken when created
    eng::Ref<PlayerController> playerControler;

    // state
    eng::vec3 walkPoint{0.f};
    bool walkPointSet = false;
    bool tipoAtaque = false;                    // next attack: false the hat, true the pistol

    // damage contract
    void TakeDamage(int damage);
    void TakeDamageByHit(float damage);
    // The player's own hat sent back: no flash; a boss it leaves at or below 0 dies at once.
    void TakeAlliedHat(float damage);

    // the model's animation events, through the relay
    void ThrowHat();
    void Shoot();

    // called by name
    void ResetAttack();
    void DestroyEnemy();
    void DestroyEnemyByHit();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void HatAttack();
    void PistolAttack();
    void Launch(const eng::Prefab& prefab, const eng::Ref<eng::Transform>& at, float impulse);
    void Defeated();
};
