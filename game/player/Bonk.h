#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace eng {
class Animator;
class AudioSource;
class ParticleSystem;
class Transform;
class TypeRegistry;
} // namespace eng
class PlayerController;

// The baseball bat on the avatar: once started it swings repeatCount times in a row; each swing's
// animation event hits what lies within AttackRange of the bat on the enemy layers.
class Bonk : public eng::Component {
public:
    static void Register(eng::TypeRegistry& registry);

    eng::Event<> OnHitEnemy;                  // a whack-a-mole target that was up got hit

    float AttackRange = 1.5f;                 // m
    int Damage = 10;
    int EnemyLayer = -1;                      // layer bits the swing can hit; -1 all
    eng::Ref<eng::Transform> AttackPoint;
    eng::Ref<eng::Animator> animator;         // fetched at the first frame when not set
    int repeatCount = 5;
    std::string attackAnimName = "BonkAttack";
    std::string idleAnimName = "Idle";
    eng::Ref<PlayerController> playerController;
    eng::ObjectRef fakePlayer;                // a bot owner
    int damageBonus = 0;
    eng::Ref<eng::ParticleSystem> Trail;
    eng::Ref<eng::AudioSource> BaseballBatSFX;
    bool isTimeStopped = false;

    void BonkSkill(eng::Ref<PlayerController> player);
    void BonkSkillFakePlayer(eng::ObjectRef bot);
    void DealingDamage();
    [[nodiscard]] float GetAnimLength(const std::string& name) const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindOwner();
    void StartSwing();
    void SetOwnerBonking(bool on);
    eng::Routine SwingRoutine();

    eng::RoutineId swing{};
    bool swinging = false;
    eng::Subscription stopStart, stopEnd;
};
