/*
 * Forwards animation events to enemy and boss code, one small method per event. The two soldiers
 * are reached through typed references, while the bosses and the car are held as plain objects
 * whose component is looked up anew on each event. An unset reference makes its event do nothing,
 * so one relay class can serve different models.
 */
#include "game/enemies/EnemyDealingDamage.h"

#include "engine/core/TypeRegistry.h"
#include "game/bosses/AutoAtaque.h"
#include "game/bosses/BossScript.h"
#include "game/bosses/HatBoss.h"
#include "game/bosses/MotocierraBoss.h"
#include "game/bosses/SuSController.h"
#include "game/bosses/SusControllerFaseDos.h"
#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"

namespace {
// An unset target gives an empty Ref, which the if in each caller skips.
template <class T> eng::Ref<T> On(const eng::ObjectRef& target) { return target ? target->GetComponent<T>() : eng::Ref<T>(); }
} // namespace

void EnemyDealingDamage::DealingDamage() {
    if (ultimateEnemy) ultimateEnemy->DealDamage();
}
void EnemyDealingDamage::UltimateBazokaShoot() {
    if (ultimateBazookaEnemy) ultimateBazookaEnemy->Shoot();
}
void EnemyDealingDamage::PurplePigBossDealingDamage() {
    // The leading :: picks the global class, because inside this class the bare name BossScript
    // means the ObjectRef member; HatBoss, MotocierraBoss, SusControllerFaseDos and AutoAtaque
    // need it for the same reason.
    if (auto boss = On<::BossScript>(BossScript)) boss->DealDamage();
}
void EnemyDealingDamage::PurplePigJump() {
    if (auto boss = On<::BossScript>(BossScript)) boss->StartJumpAttack();
}
void EnemyDealingDamage::ThrowHat() {
    if (auto boss = On<::HatBoss>(HatBoss)) boss->ThrowHat();
}
void EnemyDealingDamage::BossHatShoot() {
    if (auto boss = On<::HatBoss>(HatBoss)) boss->Shoot();
}
void EnemyDealingDamage::MotocierraBossDealingDamage() {
    if (auto boss = On<::MotocierraBoss>(MotocierraBoss)) boss->DealDamage();
}
void EnemyDealingDamage::SusFinalDealingDamage() {
    // Two independent checks, not an else: if both components are found, one event makes both deal
    // damage, this one first.
    if (auto first = On<::SuSController>(suSController)) first->DealDamage();
    if (auto second = On<::SusControllerFaseDos>(SusControllerFaseDos)) second->DealDamage();
}
void EnemyDealingDamage::AutoAtaqueShoot() {
    if (auto car = On<::AutoAtaque>(AutoAtaque)) car->Shoot();
}

void EnemyDealingDamage::Register(eng::TypeRegistry& registry) {
    using R = EnemyDealingDamage;
    // The clips name their events by these method strings, so renaming one here cuts off the clips
    // that use it.
    registry.Add<R>("EnemyDealingDamage")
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
}
