#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/TypeRegistry.h"
#include "game/bosses/BossFreeze.h"

namespace eng {
class Animator;
class NavMeshAgent;
class ParticleSystem;
} // namespace eng
class HitFlash;
class PlayerController;

// What the hat boss and the chainsaw boss do the same way: they walk the navigation mesh, sense the
// player in two spheres, take damage with a flash and a deferred death that runs once, stack the fart's
// stun, and freeze one frame after the player's clock starts, keeping their tilt until it ends.
class WalkerBoss : public eng::Component {
public:
    eng::Event<float, float> OnHealthChanged;   // old, new health, after a damage operation

    // scene data
    float health = 100.f;
    eng::Ref<eng::Transform> player;            // the player's body
    int whatIsPlayer = 0, whatIsGround = 0;     // layer bits
    float sightRange = 30.f, attackRange = 10.f;   // m
    float timeBetweenAttacks = 2.f;             // s
    eng::Prefab bloodEffect;
    eng::ObjectRef ImpactPos;                   // where blood and the player's melee effect go
    eng::Prefab explosionEffect, brazoIzquierdo, piernaDerecha, torso, hueso1, hueso2, ojo;
    eng::Ref<eng::ParticleSystem> StunParticleSystem;

    // taken when created
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::Animator> animator;
    eng::Ref<HitFlash> hitFlash;
    float defaultSpeed = 0.f;                   // m/s

    // state
    bool playerInSightRange = false, playerInAttackRange = false;
    bool alreadyAttacked = false;
    bool stuneado = false;
    float stunTimeLeft = 0.f;                   // s
    bool isTimeStop = false;
    [[nodiscard]] bool IsDead() const { return isDead; }
    [[nodiscard]] bool StunRunning() const { return stunRoutine.has_value(); }

    void StunByPedo(float FartStunTime);
    void TimeStopStart();
    void TimeStopEnd();

protected:
    template <class T> static void AddCommon(eng::TypeBuilder<T>& b) {
        b.Field("health", &T::health)
            .Field("player", &T::player)
            .Field("whatIsPlayer", &T::whatIsPlayer)
            .Field("whatIsGround", &T::whatIsGround)
            .Field("sightRange", &T::sightRange)
            .Field("attackRange", &T::attackRange)
            .Field("timeBetweenAttacks", &T::timeBetweenAttacks)
            .Field("bloodEffect", &T::bloodEffect)
            .Field("ImpactPos", &T::ImpactPos)
            .Field("explosionEffect", &T::explosionEffect)
            .Field("brazoIzquierdo", &T::brazoIzquierdo)
            .Field("piernaDerecha", &T::piernaDerecha)
            .Field("torso", &T::torso)
            .Field("hueso1", &T::hueso1)
            .Field("hueso2", &T::hueso2)
            .Field("ojo", &T::ojo)
            .Field("StunParticleSystem", &T::StunParticleSystem)
            .Field("alreadyAttacked", &T::alreadyAttacked)
            .Field("stuneado", &T::stuneado)
            .Field("isTimeStop", &T::isTimeStop)
            .Method("StunByPedo", &T::StunByPedo)
            .Method("TimeStopStart", &T::TimeStopStart)
            .Method("TimeStopEnd", &T::TimeStopEnd);
    }

    // Wake-up: agent, animator, flash, speed, and the clock of the player on `player`.
    void Wake();
    // The player controller whose clock the boss hears; empty when `player` carries none.
    [[nodiscard]] const eng::Ref<PlayerController>& ClockOwner() const { return clockOwner; }

    void Sense();
    [[nodiscard]] bool OnMesh() const;
    void StandStill();
    void Chase();
    // Stands and turns fully to the player's body (a tilt when heights differ).
    void FaceThePlayer();

    // Health falls with a flash and its listeners hear it; true when it is at or below 0.
    bool Lower(float damage);
    void Bleed();                               // bloodEffect at ImpactPos, with the boss's rotation

    // The first call wins: destroys the object at the end of the frame and returns true.
    bool BeginDeath();
    void Explode();
    void SpawnGibs();

    virtual void OnStunStarted() {}             // the stun's own sound

    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    eng::Routine StunRoutine();

    bool isDead = false;
    eng::Ref<PlayerController> clockOwner;
    std::optional<eng::RoutineId> stunRoutine;
    BossFreeze freeze{*this, isTimeStop};
    eng::Subscription clockStart, clockEnd;
};
