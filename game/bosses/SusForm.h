#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "game/bosses/BossFreeze.h"

namespace eng {
class Animator;
class NavMeshAgent;
} // namespace eng
class PlayerController;

// What Bob's three forms share: the player they watch (taken from obj when created), their sight and
// attack spheres, the pause after an attack, and the clock's hold, which takes them one frame after the
// stop begins and keeps their tilt while they stand frozen.
class SusForm : public eng::Component {
public:
    // scene data
    eng::Ref<eng::Transform> player;        // chase, look-at and aim target
    eng::ObjectRef obj;                     // the player's object
    int whatIsPlayer = 0;                   // layer bits
    float sightRange = 0.f;                 // m
    float attackRange = 0.f;                // m
    float timeBetweenAttacks = 0.f;         // s

    // taken when created
    eng::Ref<PlayerController> playerController;
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::Animator> animator;

    // state
    bool playerInSightRange = false, playerInAttackRange = false;
    bool alreadyAttacked = false, pateando = false;
    bool isTimeStop = false;

    void ResetAttack();
    void TimeStopStart();
    void TimeStopEnd();

protected:
    template <class T> static void AddCommon(eng::TypeBuilder<T>& b) {
        b.Field("player", &T::player)
            .Field("obj", &T::obj)
            .Field("whatIsPlayer", &T::whatIsPlayer)
            .Field("sightRange", &T::sightRange)
            .Field("attackRange", &T::attackRange)
            .Field("timeBetweenAttacks", &T::timeBetweenAttacks)
            .Field("alreadyAttacked", &T::alreadyAttacked)
            .Field("pateando", &T::pateando)
            .Field("isTimeStop", &T::isTimeStop)
            .Method("ResetAttack", &T::ResetAttack)
            .Method("TimeStopStart", &T::TimeStopStart)
            .Method("TimeStopEnd", &T::TimeStopEnd);
    }

    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    void Sense();
    void LookAtPlayer();
    void StandHere();                          // the agent's destination becomes the body's position
    void PlayState(std::string_view state);
    [[nodiscard]] bool OnMesh() const;
    // While frozen the agent keeps to the body; true when the frame ends there.
    bool HeldByClock();

private:
    BossFreeze freeze{*this, isTimeStop};
    eng::Subscription clockStart, clockEnd;
};
