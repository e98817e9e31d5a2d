#include "game/enemies/EnemyDealingDamage.h"

#include "game/enemies/UltimateBazookaEnemy.h"
#include "game/enemies/UltimateEnemy.h"
#include "game/player/ByName.h"

namespace {
void Forward(const eng::ObjectRef& target, std::string_view type, std::string_view method) {
    if (!target) return;
    if (eng::Component* c = ByName::Find(*target, type)) ByName::Call(*c, method);
}
} // namespace

void EnemyDealingDamage::DealingDamage() {
    if (ultimateEnemy) ultimateEnemy->DealDamage();
}
void EnemyDealingDamage::UltimateBazokaShoot() {
    if (ultimateBazookaEnemy) ultimateBazookaEnemy->Shoot();
}
void EnemyDealingDamage::PurplePigBossDealingDamage() { Forward(BossScript, "BossScript", "DealDamage"); }
void EnemyDealingDamage::PurplePigJump() { Forward(BossScript, "BossScript", "StartJumpAttack"); }
void EnemyDealingDamage::ThrowHat() { Forward(HatBoss, "HatBoss", "ThrowHat"); }
void EnemyDealingDamage::BossHatShoot() { Forward(HatBoss, "HatBoss", "Shoot"); }
void EnemyDealingDamage::MotocierraBossDealingDamage() { Forward(MotocierraBoss, "MotocierraBoss", "DealDamage"); }
void EnemyDealingDamage::SusFinalDealingDamage() {
    Forward(suSController, "SuSController", "DealDamage");
    Forward(SusControllerFaseDos, "SusControllerFaseDos", "DealDamage");
}
void EnemyDealingDamage::AutoAtaqueShoot() { Forward(AutoAtaque, "AutoAtaque", "Shoot"); }
