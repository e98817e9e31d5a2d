#pragma once
#include "engine/audio/AudioSource.h"   // the registration below names its sound fields
#include "engine/core/Prefab.h"
#include "game/bosses/SusForm.h"

// Bob on foot, in either phase: walks up to the player on the navigation mesh and punches; the punch
// lands at the model's animation event unless the player is spinning, which parries it. A fart stuns it
// (stacking, no achievement progress). Its death sequence runs once, however many lethal hits land in
// one frame and whichever of them starts it.
class SusBrawler : public SusForm {
public:
    static constexpr float kWindDown = 3.3f;       // s the body stands after a punch starts
    static constexpr float kRecoveredSpeed = 19.f;  // m/s after every wind-down and stun

    // scene data
    float health = 100.f;
    int whatIsGround = 0;                           // layer bits
    float Damage = 30.f;                            // of one punch, used as a whole number
    eng::Ref<eng::Transform> AttackCheckPoint;
    float NormalAttackRange = 3.f;                  // m, the punch's hit sphere
    eng::Prefab explosionPlasma;
    eng::Ref<eng::AudioSource> EnergiaSonido, explosionAtaque, parry;
    eng::Prefab bloodEffect;

    // state
    bool stuneado = false;
    float stunTimeLeft = 0.f;                       // s
    [[nodiscard]] bool DeathStarted() const { return deathStarted; }

    // damage contract (the hits with their own parameter types are on each phase)
    void TakeDamage(int damage);
    void TakeDamageByHat(int damage);
    void StunByPedo(float FartStunTime);
    void DestroyByChain();

    // the model's animation event, through the relay
    void DealDamage();

    // the scheduled deaths
    void DestroyEnemy();
    void DestroyEnemyByHit();

protected:
    template <class T> static void AddBrawler(eng::TypeBuilder<T>& b) {
        AddCommon(b);
        b.Field("health", &T::health)
            .Field("whatIsGround", &T::whatIsGround)
            .Field("Damage", &T::Damage)
            .Field("AttackCheckPoint", &T::AttackCheckPoint)
            .Field("NormalAttackRange", &T::NormalAttackRange)
            .Field("explosionPlasma", &T::explosionPlasma)
            .Field("EnergiaSonido", &T::EnergiaSonido)
            .Field("explosionAtaque", &T::explosionAtaque)
            .Field("parry", &T::parry)
            .Field("bloodEffect", &T::bloodEffect)
            .Field("stuneado", &T::stuneado)
            .Method("TakeDamage", &T::TakeDamage)
            .Method("TakeDamageByHat", &T::TakeDamageByHat)
            .Method("StunByPedo", &T::StunByPedo)
            .Method("DestroyByChain", &T::DestroyByChain)
            .Method("DealDamage", &T::DealDamage)
            .Method("DestroyEnemy", &T::DestroyEnemy)
            .Method("DestroyEnemyByHit", &T::DestroyEnemyByHit);
    }

    [[nodiscard]] bool Free() const { return health > 0.f && !stuneado && !pateando; }
    void Chase();
    // The punch's start: stands, turns to the player and, unless a pause runs, swings.
    void StartPunch();
    void Hit(float damage);                         // blood, then the hit death when lethal
    void StartDeath();                              // once

    virtual void Hurt() {}                          // after every loss of health
    virtual void PunchReachedPlayer() {}            // hit or parried
    virtual void DeathSequence() = 0;

private:
    void Lose(float damage, void (SusBrawler::*death)());
    void Fall();
    eng::Routine WindDown();
    eng::Routine Stun();

    bool deathStarted = false;
    std::optional<eng::RoutineId> stunRoutine;
};
