/*
 * Fills the global type registry with the names under which enemy fields and methods are known
 * outside the C++ code. Some types are spelled out here member by member, while the spawner and
 * survival types are handed the registry and describe themselves. The two soldiers have many
 * members in common, so a shared template adds those to a soldier's builder first, and the
 * soldier's own entries follow on the same builder. The strings are what scene data and calls by
 * name depend on, so they must stay as they are even if a C++ member is renamed.
 */
#include "game/enemies/EnemyGameTypes.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/PlayerController.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "game/enemies/BazookaBullet.h"
#include "game/enemies/EnemyDealingDamage.h"
#include "game/enemies/HitFlash.h"
#include "game/enemies/InstanciaPartesAbajo.h"
#include "game/enemies/InstanciadorPartes.h"
#include "game/enemies/SpawnerBazooka19.h"
#include "game/enemies/SpawnerEnemy.h"
#include "game/enemies/SpawnerSurvival19.h"
#include "game/enemies/Survival19Controller.h"
#include "game/enemies/SurvivalChanger.h"
#include "game/enemies/SurviveCartel.h"
#include "game/enemies/spawnerBazooka.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"

namespace game {

namespace {
// The fields and receiver operations both soldiers share, under the names the attacks call.
template <class T, class B> void SoldierCommon(B& b) {
    // The caller names T, while B is deduced from the builder. Both soldier classes must have
    // every member listed here or the build fails, so a member that only one of them has belongs
    // in that soldier's own block below.
    b.Field("Player", &T::Player)
        .Field("WhatIsGround", &T::WhatIsGround)
        .Field("WhatIsPlayer", &T::WhatIsPlayer)
        .Field("Health", &T::Health)
        .Field("SightRange", &T::SightRange)
        .Field("AttackRange", &T::AttackRange)
        .Field("CanDropItem", &T::CanDropItem)
        .Field("DropItem", &T::DropItem)
        .Field("DropItemSpawnPosY", &T::DropItemSpawnPosY)
        .Field("LeftHandPrefab", &T::LeftHandPrefab)
        .Field("RightLegPrefab", &T::RightLegPrefab)
        .Field("BodyPrefab", &T::BodyPrefab)
        .Field("Bone1Prefab", &T::Bone1Prefab)
        .Field("Bone2Prefab", &T::Bone2Prefab)
        .Field("EyePrefab", &T::EyePrefab)
        .Field("ExplosionEffect", &T::ExplosionEffect)
        .Field("BloodEffect", &T::BloodEffect)
        .Field("TimeBetweenAttacks", &T::TimeBetweenAttacks)
        .Method("TakeDamage", &T::TakeDamage)
        .Method("TakeDamageByBombRemoteControl", &T::TakeDamageByBombRemoteControl)
        .Method("TakeDamageByHit", &T::TakeDamageByHit)
        .Method("TakeDamageByChainsaw", &T::TakeDamageByChainsaw)
        .Method("TakeDamageByHat", &T::TakeDamageByHat)
        .Method("StunByPedo", &T::StunByPedo)
        .Method("DestroyByChain", &T::DestroyByChain)
        .Method("ResetAttack", &T::ResetAttack)
        .Method("DestroyEnemy", &T::DestroyEnemy)
        .Method("DestroyEnemyByHit", &T::DestroyEnemyByHit)
        .Method("StopTargetingPlayer", &T::StopTargetingPlayer)
        .Method("TimeStopStart", &T::TimeStopStart)
        .Method("TimeStopEnd", &T::TimeStopEnd);
}
} // namespace

void RegisterEnemyGameTypes() {
    // Bound by reference so that the entries land in the shared registry and not in a copy.
    // RegisterEnemyTypes differs here: it fills whichever registry its caller passes.
    auto& r = eng::TypeRegistry::Global();

    r.Add<HitFlash>("HitFlash")
        .Field("MeshRenderers", &HitFlash::MeshRenderers)
        .Field("SkinnedMeshRenderers", &HitFlash::SkinnedMeshRenderers)
        .Field("FlashMaterial", &HitFlash::FlashMaterial)
        .Field("flashDuration", &HitFlash::flashDuration)
        .Method("HitFlashEffect", &HitFlash::HitFlashEffect);

    // This type and the next expose one field each and no method, so these entries offer nothing
    // to call by name.
    r.Add<InstanciadorPartes>("InstanciadorPartes").Field("torsoArriba", &InstanciadorPartes::torsoArriba);
    r.Add<InstanciaPartesAbajo>("InstanciaPartesAbajo").Field("piernas", &InstanciaPartesAbajo::piernas);

    {
        using E = UltimateEnemy;
        // The builder is kept in a variable because two steps add to it: the shared entries first,
        // then the soldier's own.
        auto b = r.Add<E>("UltimateEnemy");
        SoldierCommon<E>(b);
        // TimeBetweenAttacks1 and TimeBetweenAttacks2 come on top of the shared
        // TimeBetweenAttacks, so this soldier has three separate fields with nearly the same name.
        // The relay's DealingDamage calls DealDamage directly in C++ and does not depend on the
        // string given here.
        b.Field("WalkPointCheckRange", &E::WalkPointCheckRange)
            .Field("StopPatrolingDistance", &E::StopPatrolingDistance)
            .Field("TimeBetweenAttacks1", &E::TimeBetweenAttacks1)
            .Field("TimeBetweenAttacks2", &E::TimeBetweenAttacks2)
            .Field("Damage", &E::Damage)
            .Field("AttackCheckPoint", &E::AttackCheckPoint)
            .Field("NormalAttackRange", &E::NormalAttackRange)
            .Field("UpperPos", &E::UpperPos)
            .Field("CheckMaxDistance", &E::CheckMaxDistance)
            .Field("AutoPatrol", &E::AutoPatrol)
            .Field("ScreamBeforeAttack", &E::ScreamBeforeAttack)
            .Field("ScreamSFX", &E::ScreamSFX)
            .Field("Attack1SFX", &E::Attack1SFX)
            .Field("Attack2SFX", &E::Attack2SFX)
            .Field("DieSFX", &E::DieSFX)
            .Field("PlayDieAnimationOnDeath", &E::PlayDieAnimationOnDeath)
            .Field("CarryingObject", &E::CarryingObject)
            .Field("StunParticleSystem", &E::StunParticleSystem)
            .Field("IsStunning", &E::IsStunning)
            .Field("IsTimeStop", &E::IsTimeStop)
            .Field("IsKicking", &E::IsKicking)
            .Method("DealDamage", &E::DealDamage)
            .Method("ResetAllStates", &E::ResetAllStates);
    }
    {
        using E = UltimateBazookaEnemy;
        // The braces keep each alias E to its own block, so the same short name can stand for
        // another soldier here.
        auto b = r.Add<E>("UltimateBazookaEnemy");
        SoldierCommon<E>(b);
        // IsStunning and IsTimeStop are listed by both soldiers and not in SoldierCommon; moving
        // them there means removing them from both blocks, or each would be added twice.
        b.Field("projectile", &E::projectile)
            .Field("BulletSpawnPoint", &E::BulletSpawnPoint)
            .Field("BazookaFX", &E::BazookaFX)
            .Field("ShootPrefab", &E::ShootPrefab)
            .Field("StunFX", &E::StunFX)
            .Field("DieAS", &E::DieAS)
            .Field("playerController", &E::playerController)
            .Field("IsStunning", &E::IsStunning)
            .Field("IsTimeStop", &E::IsTimeStop)
            .Method("Shoot", &E::Shoot);
    }

    // BazookaBullet::Register lists the same three fields under the same strings, so a field added
    // or renamed has to be changed in both places.
    r.Add<BazookaBullet>("BazookaBullet")
        .Field("Damage", &BazookaBullet::Damage)
        .Field("explosion", &BazookaBullet::explosion)
        .Field("explosionEffect", &BazookaBullet::explosionEffect);

    using R = EnemyDealingDamage;
    // Keep this list in step with EnemyDealingDamage::Register, which holds the same names.
    // Spelling and case count: UltimateBazokaShoot has a single o where the enemy class has two,
    // and suSController starts with a small s. Correcting either string would cut off whatever
    // uses the present one.
    r.Add<R>("EnemyDealingDamage")
        .Field("ultimateEnemy", &R::ultimateEnemy)
        .Field("ultimateBazookaEnemy", &R::ultimateBazookaEnemy)
        .Field("suSController", &R::suSController)
        .Field("SusControllerFaseDos", &R::SusControllerFaseDos)
        .Field("MotocierraBoss", &R::MotocierraBoss)
        .Field("BossScript", &R::BossScript)
        .Field("HatBoss", &R::HatBoss)
        .Field("AutoAtaque", &R::AutoAtaque)
        .Method("DealingDamage", &R::DealingDamage)
        .Method("UltimateBazokaShoot", &R::UltimateBazokaShoot)
        .Method("PurplePigBossDealingDamage", &R::PurplePigBossDealingDamage)
        .Method("PurplePigJump", &R::PurplePigJump)
        .Method("ThrowHat", &R::ThrowHat)
        .Method("BossHatShoot", &R::BossHatShoot)
        .Method("MotocierraBossDealingDamage", &R::MotocierraBossDealingDamage)
        .Method("SusFinalDealingDamage", &R::SusFinalDealingDamage)
        .Method("AutoAtaqueShoot", &R::AutoAtaqueShoot);

    // From here on each type keeps its names in its own Register, so a new field for one of them
    // is added there and needs no change in this function.
    spawnerBazooka::Register(r);
    SpawnerEnemy::Register(r);
    SpawnerBazooka19::Register(r);
    SpawnerSurvival19::Register(r);
    SurviveCartel::Register(r);
    SurvivalChanger::Register(r);
    Survival19Controller::Register(r);
}

} // namespace game
