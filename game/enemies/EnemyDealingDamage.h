#pragma once
#include "engine/core/Component.h"

namespace eng {
class TypeRegistry;
}

class UltimateEnemy;
class UltimateBazookaEnemy;

// Sits on an animated enemy or boss model: the clips raise events by these method names and the relay
// hands each to the behaviour it belongs to, found on the object the model's scene data names.
class EnemyDealingDamage final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data: a model sets only its own enemy's reference
    eng::Ref<UltimateEnemy> ultimateEnemy;
    eng::Ref<UltimateBazookaEnemy> ultimateBazookaEnemy;
    eng::ObjectRef suSController, SusControllerFaseDos, MotocierraBoss, BossScript, HatBoss, AutoAtaque;

    // animation events
    void DealingDamage();
    void UltimateBazokaShoot();
    void PurplePigBossDealingDamage();
    void PurplePigJump();
    void ThrowHat();
    void BossHatShoot();
    void MotocierraBossDealingDamage();
    void SusFinalDealingDamage();
    void AutoAtaqueShoot();
};
