#pragma once
#include <deque>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/bosses/BossFreeze.h"

namespace eng {
class Animator;
class NavMeshAgent;
class TypeRegistry;
} // namespace eng
class BackroomController;
class PlayerController;

// The labyrinth's stalker: cannot be hurt; wanders, hunts the player on sight, and catching him loses the
// level. It senses its reach 4 s late, so nothing is caught in the first 4 s. Freezes one frame after the
// clock starts; idle for good after the win.
class BackroomMonster final : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    // scene data
    eng::Ref<eng::Transform> player;
    int whatIsGround = 0, whatIsPlayer = 0;   // layer bits
    float health = 100000.f;                  // never lowered
    float sightRange = 20.f, attackRange = 1.5f;   // m
    float walkPointRange = 10.f;              // m
    float timeBetweenAttacks = 1.f;           // s
    eng::Ref<::BackroomController> BackroomController;   // the level, told of the catch

    // taken when created
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::Animator> animator;
    eng::Ref<PlayerController> playerController;

    // state
    bool playerInSightRange = false, playerInAttackRange = false;
    eng::vec3 walkPoint{0.f};
    bool walkPointSet = false;
    bool alreadyAttacked = false;
    bool isGameEnded = false;
    bool isTimeStop = false;

    void StopChasingPlayer();   // the win response
    void TimeStopStart();
    void TimeStopEnd();

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void Catch();
    void PlayState(const char* state);
    void QueueReachCheck();
    eng::Routine LateReachChecks();

    BossFreeze freeze{*this, isTimeStop};
    std::deque<double> reachChecksDue;            // game time of each frame's check, oldest first
    std::optional<eng::RoutineId> reachChecks;
    eng::Subscription clockStart, clockEnd, winning;
};
